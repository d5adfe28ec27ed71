// The mirror's lines in a saved scenario: the remote display's target vessel
// and its mode.
#include "display/proxa_mfd.h"
#include "display/text.h"

namespace proxa {
namespace {

const char vesselKeyword[] = "VESSEL";
const char modeKeyword[] = "MODE";
// The host's own readers end an MFD's block here; its line reader does not.
const char blockEnd[] = "END_MFD";

// The value starts one character after its keyword, whatever that character
// is. A line that ends before there has no value.
char* valueAfter(char* line, const char* keyword) {
  const size_t start = textLength(keyword) + 1;
  return textLength(line) > start ? line + start : nullptr;
}

// "KEYWORD value" in a buffer that fits any value: lines that fit in 1,024
// characters stay on the stack, longer ones (a long vessel name) go to the
// heap, so a name is always saved whole.
class ScenarioLine {
 public:
  ScenarioLine(const char* keyword, const char* value) {
    const size_t keywordLength = textLength(keyword);
    const size_t valueLength = textLength(value);
    const size_t length = keywordLength + 1 + valueLength;
    text_ = length < sizeof local_ ? local_ : static_cast<char*>(::operator new(length + 1));
    copy(text_, keyword, keywordLength);
    text_[keywordLength] = ' ';
    copy(text_ + keywordLength + 1, value, valueLength);
    text_[length] = '\0';
  }
  ~ScenarioLine() {
    if (text_ != local_) ::operator delete(text_);
  }
  ScenarioLine(const ScenarioLine&) = delete;
  ScenarioLine& operator=(const ScenarioLine&) = delete;

  char* text() { return text_; }

 private:
  static void copy(char* to, const char* from, size_t length) {
    for (size_t i = 0; i < length; ++i) to[i] = from[i];
  }

  char local_[1024];
  char* text_;
};

}  // namespace

void ProxaMFD::SaveState(ScenarioHandle scenario) const {
  // A target that is no vessel any more has no name to save.
  if (VESSEL* target = targetInterface(*remoteDisplay)) {
    ScenarioLine line(vesselKeyword, target->GetName());
    oapiWriteLine(scenario, line.text());
  }
  char mode[12];
  formatInt(remoteDisplay->currentMode, mode);
  ScenarioLine line(modeKeyword, mode);
  oapiWriteLine(scenario, line.text());
}

void ProxaMFD::LoadState(ScenarioHandle scenario) {
  char* line = nullptr;
  while (oapiReadScenario_nextline(scenario, line)) {
    if (!line) continue;
    // The reader would go on into the next MFD's block.
    if (startsWithKeyword(line, blockEnd)) break;
    if (startsWithKeyword(line, vesselKeyword)) {
      if (char* name = valueAfter(line, vesselKeyword)) applyVesselLine(name);
    } else if (startsWithKeyword(line, modeKeyword)) {
      if (char* value = valueAfter(line, modeKeyword)) applyModeLine(value);
    }
  }
}

void ProxaMFD::applyVesselLine(char* name) {
  ObjectHandle object = oapiGetObjectByName(name);
  // An object that is no vessel would be painted as one: leave the target.
  if (!object || !oapiGetVesselInterface(object)) return;
  remoteDisplay->SetVessel(object);
  // The steps go on from the vessel's place in the list; the index stays
  // when it is not there.
  const int index = indexOfVessel(object);
  if (index >= 0) vesselIndex = index;
}

void ProxaMFD::applyModeLine(const char* value) {
  int mode = 0;
  if (parseLeadingInt(value, mode)) setMode(mode);
}

}  // namespace proxa
