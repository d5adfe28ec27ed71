// proxa_guide_pictures: draws the pictures of the user's guide as a pilot
// gets there, through the stand-in host's cockpit, and writes them as PNG
// files into a folder:
//   proxa_guide_pictures FOLDER [--same-as DOCFOLDER]
// With --same-as it then reads each file back and compares it pixel for
// pixel with the one of that name in DOCFOLDER, so that a change to what
// pilots see updates the guide's pictures knowingly.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/surface.h"
#include "standin/builtin_modes.h"
#include "standin/host.h"
#include "standin/module_mode.h"
#include "testsupport/png_reader.h"
#include "testsupport/referee.h"
#include "testsupport/standard_scene.h"
#include "tools/mfd_report.h"
#include "tools/panel_picture.h"

namespace {

constexpr int displaySize = 256;

struct Shot {
  std::string file;
  std::unique_ptr<platform::Surface> picture;
};

bool fail(const std::string& message) {
  std::fprintf(stderr, "proxa_guide_pictures: %s\n", message.c_str());
  return false;
}

// The MFD as the pilot sees it now, without the bench's caption strip.
std::unique_ptr<platform::Surface> snapshot(standin::Host& host, int panel) {
  // One frame brings the picture up to date with what was pressed.
  host.frame();
  return panel::drawPanelWithoutCaption(*host.panel(panel)->surface, panel::labelsOf(host, panel));
}

// The scene and the clicks: the pilot of Tern opens ProxaMFD on the left
// MFD from the mode page, steps to Skua's Surface display, and commits.
bool drawShots(standin::Host& host, std::vector<Shot>& shots) {
  std::string error;
  int proxa = 0;
  if (!testsupport::loadOwnModule(host, &proxa, &error)) return fail(error);
  host.addVessel("Tern");  // the first one has the focus: the pilot's vessel
  host.addVessel("Skua");
  host.addVessel("Harbor");
  host.addPlanet("Earth");

  const int left = host.openCockpitMfd(0, displaySize, displaySize);
  if (left == 0) return fail("the cockpit of Tern has no left MFD");
  // PWR (the MFD comes on in Orbit; SEL does nothing while it is off), SEL,
  // then the key the mode page shows for ProxaMFD, with the left Shift.
  host.click(left, standin::cockpit::powerButton);
  host.click(left, standin::cockpit::selectButton);
  host.shiftKey(standin::ShiftKey::Left, host.mode(proxa)->key);
  if (host.panel(left)->mode != proxa)
    return fail(std::string("the mode page did not open ") + standin::moduleModeName);

  host.click(left, 0);  // SH+: Skua
  host.click(left, 2);  // MD+: Surface
  shots.push_back({"ProxaMFD-browsing.png", snapshot(host, left)});
  host.click(left, 4);  // GO
  shots.push_back({"ProxaMFD-committed.png", snapshot(host, left)});
  return true;
}

// The pictures, drawn in a host that must see no misuse up to its end.
bool takeShots(std::vector<Shot>& shots) {
  testsupport::Referee referee;
  {
    standin::Host host;
    if (!drawShots(host, shots)) return false;
  }
  for (const std::string& misuse : referee.misuses()) fail("the host saw a misuse: " + misuse);
  return referee.misuses().empty();
}

bool sameFiles(const std::string& written, const std::string& committed) {
  testsupport::PngImage ours;
  testsupport::PngImage theirs;
  std::string error;
  if (!testsupport::readPng(written, ours, &error) || !testsupport::readPng(committed, theirs, &error)) {
    return fail(error);
  }
  if (ours.width != theirs.width || ours.height != theirs.height) {
    return fail(written + " is " + std::to_string(ours.width) + "x" + std::to_string(ours.height) + ", " + committed +
                " " + std::to_string(theirs.width) + "x" + std::to_string(theirs.height));
  }
  for (int y = 0; y < ours.height; ++y) {
    for (int x = 0; x < ours.width; ++x) {
      if (ours.pixel(x, y) != theirs.pixel(x, y)) {
        return fail(written + " differs from " + committed + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                    "); if the change is meant, copy the new picture over the old one");
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0].empty() || args[0][0] == '-' ||
      !(args.size() == 1 || (args.size() == 3 && args[1] == "--same-as"))) {
    std::fprintf(stderr, "usage: proxa_guide_pictures FOLDER [--same-as DOCFOLDER]\n");
    return 2;
  }
  const std::filesystem::path folder = args[0];
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    fail("cannot make " + folder.string() + ": " + made.message());
    return 1;
  }

  // The stand-in's own modes draw no test line: pilots would not see one.
  standin::showBuiltinTestLine(false);
  std::vector<Shot> shots;
  if (!takeShots(shots)) return 1;

  bool ok = true;
  for (const Shot& shot : shots) {
    const std::string path = (folder / shot.file).string();
    std::string error;
    if (!platform::writePng(*shot.picture, path, &error)) {
      fail(error);
      return 1;
    }
    std::printf("%s\n", path.c_str());
    if (args.size() == 3) ok = sameFiles(path, (std::filesystem::path(args[2]) / shot.file).string()) && ok;
  }
  return ok ? 0 : 1;
}
