// Reading and replacing files: what is on disk afterwards, and what a user
// is told, when the target is odd or the system refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#endif

#include "platform/file_io.h"

namespace {

namespace fs = std::filesystem;

// Runs platform::replaceFile and platform::readWholeFile against real files, folders, links and
// devices. A FileIoTest case gets a fresh folder, fills it with writeAll, makes the call, then
// compares contents through readAll and the names left behind through entries. Refusals go mostly
// through expectRefused, which checks the message and the folder's names but not the contents, so
// tests check those themselves. The cases for links, FIFOs and size limits need POSIX calls and
// are built only outside Windows.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// caller goes on.
void writeAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A folder of its own for each test, removed afterwards.
class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / (std::string("proxa-file-io-") + info->name());
    // The folder is named after the test, so one left by an interrupted run may still be there and
    // would spoil the lists of names.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // With an error code, a removal that fails does not throw out of the teardown.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  std::string file(const std::string& name) const { return (dir / name).string(); }

  // The names in the folder, sorted: what a failure must not add to.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, and the tests compare against lists written in
    // sorted order. Only names directly in the folder are listed, not those in subfolders.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Replacing path fails with "cannot write PATH: " and the reason, and the
  // folder holds what it held before.
  void expectRefused(const std::string& path, const std::string& reason) {
    // Taken before the call, so a temporary file left by the refused write shows up as an extra
    // name.
    const std::vector<std::string> before = entries();
    std::string error;
    EXPECT_FALSE(platform::replaceFile(path, "new", &error));
    EXPECT_EQ(error, "cannot write " + path + ": " + reason);
    EXPECT_EQ(entries(), before);
  }

  fs::path dir;
};

TEST_F(FileIoTest, ReplacingLeavesOnlyTheNewFile) {
  std::string error;
  ASSERT_TRUE(platform::replaceFile(file("a.txt"), "first", &error)) << error;
  // The length is explicit because a plain C string would end at the zero byte: six letters, the
  // zero and the newline make 8.
  ASSERT_TRUE(platform::replaceFile(file("a.txt"), std::string("second\0\n", 8), &error)) << error;
  EXPECT_EQ(readAll(dir / "a.txt"), std::string("second\0\n", 8));
  ASSERT_TRUE(platform::replaceFile(file("empty.txt"), "", &error)) << error;
  EXPECT_EQ(readAll(dir / "empty.txt"), "");
  // readAll gives an empty string for a missing file too, so it is this list that proves empty.txt
  // was made.
  EXPECT_EQ(entries(), (std::vector<std::string>{"a.txt", "empty.txt"}));
}

TEST_F(FileIoTest, NamesTheOldTemporaryFilesUsedAreLeftAlone) {
  // Files of the user's that happen to have the names earlier versions
  // wrote to first.
  writeAll(dir / "a.scn.tmp", "mine");
  writeAll(dir / "a.png.partial", "mine too");
  std::string error;
  ASSERT_TRUE(platform::replaceFile(file("a.scn"), "scene", &error)) << error;
  ASSERT_TRUE(platform::replaceFile(file("a.png"), "picture", &error)) << error;
  EXPECT_EQ(readAll(dir / "a.scn.tmp"), "mine");
  EXPECT_EQ(readAll(dir / "a.png.partial"), "mine too");
  EXPECT_EQ(entries(), (std::vector<std::string>{"a.png", "a.png.partial", "a.scn", "a.scn.tmp"}));
}

TEST_F(FileIoTest, AFolderIsRefusedAndLeftAsItWas) {
  fs::create_directory(dir / "out.png");
  // A file inside shows whether the folder was removed or emptied on the way to the refusal.
  writeAll(dir / "out.png" / "inside", "kept");
  expectRefused(file("out.png"), "it is a folder, not a regular file");
  EXPECT_EQ(readAll(dir / "out.png" / "inside"), "kept");
}

TEST_F(FileIoTest, AFolderThatCannotHoldTheFileIsTheSystemsReason) {
  writeAll(dir / "plain", "kept");
  // The first parent folder does not exist; the second is a plain file. The wording of the reason
  // is left open, so only its presence is checked.
  for (const std::string& path : {file("none/a.txt"), file("plain/a.txt")}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(platform::replaceFile(path, "new", &error));
    const std::string prefix = "cannot write " + path + ": ";
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
    EXPECT_GT(error.size(), prefix.size()) << "a reason follows";
  }
  EXPECT_EQ(entries(), std::vector<std::string>{"plain"});
  EXPECT_EQ(readAll(dir / "plain"), "kept");
}

TEST_F(FileIoTest, ReadingGivesTheBytesOrSaysWhyNot) {
  // Nine bytes: three letters, CR, LF, three letters and a zero. None may be translated or cut
  // off.
  writeAll(dir / "a.txt", std::string("one\r\ntwo\0", 9));
  std::string content = "untouched";
  std::string error;
  ASSERT_TRUE(platform::readWholeFile(file("a.txt"), content, &error)) << error;
  EXPECT_EQ(content, std::string("one\r\ntwo\0", 9));

  const std::vector<std::pair<std::string, std::string>> failing = {
      {file("absent.txt"), "No such file or directory"},
      {dir.string(), "Is a directory"},
  };
  for (const auto& [path, reason] : failing) {
    SCOPED_TRACE(path);
    // Set again for each path, so that a failed read which clears or partly fills the caller's
    // string is noticed.
    content = "untouched";
    EXPECT_FALSE(platform::readWholeFile(path, content, &error));
    EXPECT_EQ(error, "cannot read " + path + ": " + reason);
    EXPECT_EQ(content, "untouched");
  }
}

#ifdef _WIN32

TEST(FileReplacing, ADeviceIsRefused) {
  std::string error;
  EXPECT_FALSE(platform::replaceFile("NUL", "new", &error));
  EXPECT_EQ(error, "cannot write NUL: it is a device, not a regular file");
}

#else

TEST_F(FileIoTest, OtherThingsThanFilesAreRefused) {
  // Nobody reads from this pipe, so an ordinary blocking open for writing would hang here instead
  // of failing.
  ASSERT_EQ(mkfifo(file("pipe").c_str(), 0600), 0);
  expectRefused(file("pipe"), "it is a FIFO, not a regular file");
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
  // A device like /dev/full, made here so that a mistake cannot replace the
  // machine's own; only root may make one.
  if (mknod(file("full").c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0) {
    // Reached only if mknod succeeded; without that right the test ends with the pipe checks.
    expectRefused(file("full"), "it is a device, not a regular file");
    EXPECT_TRUE(fs::is_character_file(dir / "full"));
  }
}

TEST_F(FileIoTest, ALinkLeadsToTheFileItPointsTo) {
  fs::create_directory(dir / "real");
  writeAll(dir / "real" / "a.scn", "old");
  // Set explicitly, so the check after the replacement can tell that the target's permissions were
  // carried over to the new content.
  fs::permissions(dir / "real" / "a.scn", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real/a.scn", dir / "link.scn");        // relative to the link's folder
  fs::create_symlink(dir / "link.scn", dir / "chain.scn");   // a link to a link
  fs::create_symlink("real/new.scn", dir / "dangling.scn");  // to a file not made yet
  std::string error;

  ASSERT_TRUE(platform::replaceFile(file("chain.scn"), "new", &error)) << error;
  EXPECT_EQ(readAll(dir / "real" / "a.scn"), "new");
  EXPECT_EQ(fs::status(dir / "real" / "a.scn").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(platform::replaceFile(file("dangling.scn"), "made", &error)) << error;
  EXPECT_EQ(readAll(dir / "real" / "new.scn"), "made");

  // read_symlink returns the stored target without following it, so these lines show that the
  // links themselves were neither replaced nor rewritten.
  EXPECT_EQ(fs::read_symlink(dir / "link.scn"), "real/a.scn");
  EXPECT_EQ(fs::read_symlink(dir / "chain.scn"), dir / "link.scn");
  EXPECT_EQ(fs::read_symlink(dir / "dangling.scn"), "real/new.scn");
  EXPECT_EQ(entries(), (std::vector<std::string>{"chain.scn", "dangling.scn", "link.scn", "real"}));
  // The two are a.scn and new.scn. A temporary left beside the real target would be seen only
  // here, as entries does not look into subfolders.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 2);
}

TEST_F(FileIoTest, ALinkToWhatCannotBeReplacedIsRefused) {
  fs::create_directory(dir / "folder");
  fs::create_directory_symlink("folder", dir / "to-folder");
  // Each link names the other, so following them never arrives at a file and the system gives up
  // with its own error.
  fs::create_symlink("loop-b", dir / "loop-a");
  fs::create_symlink("loop-a", dir / "loop-b");
  expectRefused(file("to-folder"), "it is a folder, not a regular file");
  expectRefused(file("loop-a"), "Too many levels of symbolic links");
}

TEST_F(FileIoTest, LinksPlantedAtTheOldTemporaryNamesAreNotFollowed) {
  writeAll(dir / "victim", "victim");
  fs::create_symlink("victim", dir / "a.scn.tmp");
  fs::create_symlink("victim", dir / "a.png.partial");
  std::string error;
  ASSERT_TRUE(platform::replaceFile(file("a.scn"), "scene", &error)) << error;
  ASSERT_TRUE(platform::replaceFile(file("a.png"), "picture", &error)) << error;
  EXPECT_EQ(readAll(dir / "victim"), "victim");
  EXPECT_TRUE(fs::is_symlink(dir / "a.scn.tmp"));
  EXPECT_TRUE(fs::is_symlink(dir / "a.png.partial"));
  // The result must be a file of its own, not the planted link moved to the final name.
  EXPECT_FALSE(fs::is_symlink(dir / "a.scn"));
  EXPECT_EQ(readAll(dir / "a.scn"), "scene");
}

TEST_F(FileIoTest, ANameNearTheLongestAllowedStillGetsItsTemporary) {
  std::string name;
  // With ".png" the name has 244 bytes. Where a name may have 255, as on common Linux file
  // systems, only 11 are left for anything a temporary name adds.
  for (int i = 0; i < 120; ++i) name += "\xC3\xA9";  // 240 bytes of UTF-8
  name += ".png";
  std::string error;
  ASSERT_TRUE(platform::replaceFile(file(name), "picture", &error)) << error;
  EXPECT_EQ(entries(), std::vector<std::string>{name});
}

// Past the file size limit every write fails, whoever runs the test: a
// failure in the middle of writing that root cannot get around either.
TEST_F(FileIoTest, AWriteThatFailsLeavesTheOldFileAndNoTemporary) {
  writeAll(dir / "a.png", "old picture");
  // 65536 bytes against a limit of 4096, so the write can begin but not finish.
  const std::string large(64 * 1024, 'x');
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  // Only the soft limit is lowered; with the hard limit unchanged, the process may raise it again
  // without privileges.
  limited.rlim_cur = 4096;
  // By default SIGXFSZ ends the process. Ignored, it lets the write return an error instead, so
  // this has to come before the limit is set.
  void (*disposition)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  std::string error;
  const bool replaced = platform::replaceFile(file("a.png"), large, &error);
  // The limit holds for the whole process, including test output sent to a file, so it is lifted
  // before any expectation can report.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, disposition);

  EXPECT_FALSE(replaced);
  EXPECT_EQ(error, "cannot write " + file("a.png") + ": File too large");
  EXPECT_EQ(readAll(dir / "a.png"), "old picture");
  EXPECT_EQ(entries(), std::vector<std::string>{"a.png"});
}

TEST(FileReading, DevicesThatFailOrNeverEndAreErrors) {
  std::string content;
  std::string error;
  // This opens normally, but reading starts at address zero, which is not mapped, so the error
  // comes from the read and not from the open.
  EXPECT_FALSE(platform::readWholeFile("/proc/self/mem", content, &error));
  EXPECT_EQ(error, "cannot read /proc/self/mem: Input/output error");
  // The device never reports an end, so only a cap on the size lets the call return.
  EXPECT_FALSE(platform::readWholeFile("/dev/zero", content, &error));
  EXPECT_EQ(error, "cannot read /dev/zero: it is larger than 64 MiB");
  EXPECT_TRUE(content.empty());
}

#endif

}  // namespace
