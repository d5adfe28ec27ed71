// The mirror's lines in a saved scenario: the remote display's target vessel
// and its mode.
#include <cstring>
#include <string>

#include "display/proxa_mfd.h"
#include "display/scenario_text.h"

namespace proxa {
namespace {

constexpr std::string_view vesselKeyword = "VESSEL";
constexpr std::string_view modeKeyword = "MODE";

// The value starts one character after its keyword, whatever that character
// is. A line that ends before there has no value.
std::optional<std::string_view> valueAfter(std::string_view line, std::string_view keyword) {
  const std::size_t start = keyword.size() + 1;
  if (line.size() <= start) return std::nullopt;
  return line.substr(start);
}

void writeLine(ScenarioHandle scenario, std::string line) { oapiWriteLine(scenario, line.data()); }

}  // namespace

void ProxaMFD::SaveState(ScenarioHandle scenario) {
  // A target that is no vessel any more has no name to save.
  if (VESSEL* target = oapiGetVesselInterface(remoteDisplay->GetVessel())) {
    writeLine(scenario, std::string(vesselKeyword) + " " + target->GetName());
  }
  writeLine(scenario, std::string(modeKeyword) + " " + std::to_string(remoteDisplay->currentMode));
}

void ProxaMFD::LoadState(ScenarioHandle scenario) {
  char* raw = nullptr;
  while (oapiReadScenario_nextline(scenario, raw)) {
    if (!raw) continue;
    const std::string_view line(raw);
    if (startsWithKeyword(line, vesselKeyword)) {
      if (auto name = valueAfter(line, vesselKeyword)) applyVesselLine(*name);
    } else if (startsWithKeyword(line, modeKeyword)) {
      if (auto value = valueAfter(line, modeKeyword)) applyModeLine(*value);
    }
  }
}

void ProxaMFD::applyVesselLine(std::string_view name) {
  std::string lookup(name);  // the host's lookup takes a writable text
  ObjectHandle object = oapiGetObjectByName(lookup.data());
  // An object that is no vessel would be painted as one: leave the target.
  if (!object || !oapiGetVesselInterface(object)) return;
  remoteDisplay->SetVessel(object);

  for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
    VESSEL* vessel = oapiGetVesselInterface(oapiGetVesselByIndex(static_cast<int>(i)));
    if (vessel && equalIgnoringCase(vessel->GetName(), lookup)) {
      vesselIndex = static_cast<int>(i);
      break;
    }
  }
}

void ProxaMFD::applyModeLine(std::string_view value) {
  if (auto mode = parseLeadingInt(value)) setMode(*mode);
}

}  // namespace proxa
