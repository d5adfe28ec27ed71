#include "tests/panel_fixture.h"

#include <vector>

#include "testsupport/pilot_view.h"
#include "testsupport/png_reader.h"
#include "tools/script_runner.h"

namespace proxatest {
namespace {

// The vessel's name as the mirror writes it, on a display of its own.
std::unique_ptr<platform::Surface> nameAlone(const std::string& name, int width, int height) {
  auto surface = std::make_unique<platform::Surface>(width, height);
  testsupport::drawTargetName(*surface, name.c_str());
  return surface;
}

std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

}  // namespace

ScriptRun runLines(panel::Session& session, std::ostringstream& sessionOut, const std::string& lines,
                   bool interactive) {
  std::istringstream in(lines);
  std::ostringstream err;
  sessionOut.str("");
  ScriptRun run;
  run.result = panel::runScript({in, "walk.pnl", interactive}, session, sessionOut, err);
  run.out = sessionOut.str();
  run.err = err.str();
  return run;
}

std::map<std::string, std::string> stateOf(const std::string& text) {
  std::map<std::string, std::string> fields;
  // "A, B, C" cut at its commas.
  const auto parts = [](const std::string& line) {
    std::vector<std::string> found;
    std::istringstream in(line);
    for (std::string part; std::getline(in, part, ',');) found.push_back(part.substr(part.find_first_not_of(' ')));
    return found;
  };
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t on = line.find(" on ");
    const std::size_t colon = line.find(": ");
    if (line.rfind("mfd ", 0) == 0 && on != std::string::npos && colon != std::string::npos) {
      fields["vessel"] = line.substr(on + 4, colon - on - 4);
      const std::vector<std::string> rest = parts(line.substr(colon + 2));
      fields["mode"] = rest.at(0);
      fields["page"] = rest.at(1);
      fields["cockpit"] = rest.back();
    } else if (line.rfind("target ", 0) == 0) {
      const std::vector<std::string> rest = parts(line);
      fields["target"] = rest.at(0).substr(7);
      fields["remote"] = rest.at(1).substr(7);
      fields["status"] = rest.at(2);
    } else if (line.rfind("labels: ", 0) == 0 && line != "labels: none") {
      for (const std::string& label : parts(line.substr(8))) {
        const std::size_t space = label.find(' ');
        fields["label " + label.substr(0, space)] = label.substr(space + 1);
      }
    }
  }
  return fields;
}

int countInk(const platform::Surface& picture, const panel::Box& box, platform::Pixel ink) {
  int count = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) count += picture.pixel(x, y) == ink;
  }
  return count;
}

::testing::AssertionResult showsNameLowerRight(const platform::Surface& picture, const std::string& name) {
  const panel::PanelLayout layout = panel::panelLayout(256, 256);
  const auto expected = nameAlone(name, 256, 256);
  int ink = 0;
  for (int y = 192; y < 256; ++y) {
    for (int x = 128; x < 256; ++x) {
      const bool want = expected->pixel(x, y) == white;
      const bool got = picture.pixel(layout.display.left + x, layout.display.top + y) == white;
      if (want != got) return ::testing::AssertionFailure() << "name ink differs at (" << x << ", " << y << ")";
      ink += want;
    }
  }
  if (ink == 0) return ::testing::AssertionFailure() << "no ink for " << name;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult fileShows(const std::string& path, const platform::Surface& picture) {
  testsupport::PngImage image;
  std::string error;
  if (!testsupport::readPng(path, image, &error)) return ::testing::AssertionFailure() << error;
  if (image.width != picture.width() || image.height != picture.height()) {
    return ::testing::AssertionFailure() << path << " is " << image.width << "x" << image.height << ", the picture "
                                         << picture.width() << "x" << picture.height();
  }
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.pixel(x, y) != picture.pixel(x, y)) {
        return ::testing::AssertionFailure() << path << " differs from the picture at (" << x << ", " << y << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

void PanelToolTest::freshSession() {
  session.reset();
  files.reset();
  files = std::make_unique<testsupport::TempFolder>("panel-" + testName());
  folder = files->path();
  session = std::make_unique<panel::Session>(out, folder);
  std::string error;
  ASSERT_TRUE(session->start(&error)) << error;
}

}  // namespace proxatest
