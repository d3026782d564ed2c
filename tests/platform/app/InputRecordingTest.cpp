/*
 * Checks the text form of recorded pointer input in both directions: what InputRecorder writes
 * must be read back unchanged, and text that breaks the format must be refused with an AppError.
 * Most tests parse from memory through Read, so they need no files; the later ones go through
 * LoadInputRecording and InputRecorder::Create on a temporary folder. Refusals are checked by
 * message, since the name of the source and the line number are part of what the reader promises.
 */
#include "platform/app/InputRecording.h"

#include "platform/app/AppError.h"
#include "platform/app/InputRecorder.h"
#include "support/TempDir.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace scurry {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The name given here is the one the reader puts in front of its messages, which is why the
// malformed cases below expect "session.txt:" and a line number.
std::vector<InputEvent> Read(const std::string& text) {
    std::istringstream in(text);
    return ReadInputRecording(in, "session.txt");
}

TEST(InputRecordingTest, WhatTheRecorderWritesReadsBackExactly) {
    // The values are picked to strain the number format: 123.456789f and 0.1f have no exact
    // decimal form, 1e-7f is tiny, and 16777216 is 2 to the 24th, where floats stop holding every
    // whole number. Two events share frame 3, as equal frames are allowed. The Up event has
    // position 0, 0 because its line carries no position and reads back as zero.
    const std::vector<InputEvent> events{
        {0, PointerAction::Move, {0, 0}},
        {0, PointerAction::Down, {270.5f, 123.456789f}},
        {3, PointerAction::Move, {1e-7f, -12.25f}},
        {3, PointerAction::Up, {0, 0}},
        {1000000, PointerAction::Down, {16777216.0f, 0.1f}},
    };
    std::ostringstream out;
    InputRecorder recorder(out, "memory");
    for (const InputEvent& event : events)
        recorder.Record(event);
    // Flush comes before the text is taken, so the comparison does not depend on what the recorder
    // may still hold back.
    recorder.Flush();
    EXPECT_EQ(Read(out.str()), events);
}

TEST(InputRecordingTest, TheHeaderCarriesTheSeedAndTheSceneOfTheRecordedGame) {
    std::ostringstream out;
    InputRecorder recorder(out, "memory", {20261224, "Demo"});
    recorder.Record({2, PointerAction::Down, {1, 2}});
    recorder.Flush();
    std::istringstream in(out.str());
    RecordingHeader header;
    EXPECT_THAT(ReadInputRecording(in, "memory", &header),
                ElementsAre(InputEvent{2, PointerAction::Down, {1, 2}}));
    EXPECT_EQ(header, (RecordingHeader{20261224, "Demo"}));

    // The same header variable is passed again while it still holds the seed and scene of the
    // first read, so this also shows that the reader resets it instead of leaving old values in
    // place.
    std::istringstream plain("# a comment\n0 up\n");
    ReadInputRecording(plain, "plain", &header);
    EXPECT_EQ(header, RecordingHeader{}) << "a recording without a header names no game";
}

// Endless input, as /dev/zero or a runaway writer would give; counts what was read of it.
class EndlessLine : public std::streambuf {
  public:
    std::size_t served = 0;

  protected:
    // Called by the stream whenever its buffer is used up. It hands out another 4096 bytes without
    // a newline and never reports the end, so a reader that waits for either would not return.
    int_type underflow() override {
        buffer.assign(4096, 'x');
        served += buffer.size();
        setg(buffer.data(), buffer.data(), buffer.data() + buffer.size());
        return traits_type::to_int_type('x');
    }

  private:
    std::string buffer;
};

TEST(InputRecordingTest, AHugeLineIsRefusedWithoutReadingOn) {
    EndlessLine endless;
    std::istream in(&endless);
    EXPECT_THAT(
        [&] { ReadInputRecording(in, "huge.txt"); },
        ::testing::ThrowsMessage<AppError>(HasSubstr("huge.txt:1: longer than 1024 bytes")));
    // Input is served in blocks of 4096 bytes, so the bound allows two blocks (8192) and fails at
    // the third (12288). The limit of 1024 bytes is already passed within the first.
    EXPECT_LT(endless.served, 10'000u);
}

TEST(InputRecordingTest, LinesReadAsFrameActionAndPosition) {
    // Comments and blank lines yield no event, while spaces, tabs and a carriage return around the
    // fields are ignored. An "up" line gets position 0, 0.
    EXPECT_THAT(Read("# a session\n"
                     "\n"
                     "0 down 10 20\n"
                     "  2\tmove 11.5 21  \r\n"
                     "2 up\n"),
                ElementsAre(InputEvent{0, PointerAction::Down, {10, 20}},
                            InputEvent{2, PointerAction::Move, {11.5f, 21}},
                            InputEvent{2, PointerAction::Up, {0, 0}}));
}

struct Malformed {
    std::string text;
    std::string message;
};

// GoogleTest finds this overload by argument type and uses it to show the parameter. PrintToString
// escapes control bytes, so the zero and escape characters of one case do not reach the terminal
// raw.
void PrintTo(const Malformed& malformed, std::ostream* os) {
    *os << ::testing::PrintToString(malformed.text);
}

class InputRecordingRejects : public ::testing::TestWithParam<Malformed> {};

TEST_P(InputRecordingRejects, NamingTheFileAndTheLine) {
    // FAIL records the failure and returns from the test, so accepted text cannot pass unnoticed.
    // An exception of another type is not caught here and fails the test as well.
    try {
        Read(GetParam().text);
        FAIL() << "accepted";
    } catch (const AppError& error) {
        EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputRecordingRejects,
    ::testing::Values(
        Malformed{"0 down 1 2\nhello\n", "session.txt:2: expected 'FRAME down X Y'"},
        Malformed{"0 jump 1 2\n", "session.txt:1: unknown event 'jump'"},
        Malformed{"x down 1 2\n", "session.txt:1: frame 'x' is not a whole number from 0"},
        Malformed{"-1 up\n", "session.txt:1: frame '-1' is not a whole number from 0"},
        Malformed{"1.5 up\n", "session.txt:1: frame '1.5'"},
        Malformed{"99999999999 up\n", "session.txt:1: frame '99999999999'"},
        Malformed{"0 down 1\n", "session.txt:1: 'down' takes a position X Y"},
        Malformed{"0 move 1 2 3\n", "session.txt:1: 'move' takes a position X Y"},
        Malformed{"0 up 1 2\n", "session.txt:1: 'up' takes no position"},
        Malformed{"0 down abc 2\n", "session.txt:1: X 'abc' is not a number of pixels"},
        Malformed{"0 down 1 2px\n", "session.txt:1: Y '2px' is not a number of pixels"},
        Malformed{"0 down nan 2\n", "session.txt:1: X 'nan'"},
        Malformed{"0 down 1 inf\n", "session.txt:1: Y 'inf'"},
        Malformed{"# start\n5 down 1 2\n\n4 up\n", "session.txt:4: frame 4 comes after frame 5"},
        Malformed{std::string("0 j\0mp\x1b[2J 1 2\n", 16),
                  "session.txt:1: unknown event 'j\\x00mp\\x1b[2J';"},
        Malformed{"0 " + std::string(500, 'a') + " 1 2\n",
                  "session.txt:1: unknown event '" + std::string(40, 'a') + "...';"}));

TEST(InputRecordingTest, AFileThatCannotBeOpenedIsNamed) {
    TempDir dir;
    EXPECT_THAT([&] { LoadInputRecording(dir.path / "missing.txt"); },
                ::testing::ThrowsMessage<AppError>(HasSubstr("missing.txt: cannot be opened")));
    EXPECT_THAT([&] { LoadInputRecording(dir.path); },
                ::testing::ThrowsMessage<AppError>(HasSubstr("is a folder")));
    // An assertion that ends the test, because without the pipe the next check would meet a
    // missing file instead.
    ASSERT_EQ(mkfifo((dir.path / "pipe").c_str(), 0600), 0);
    EXPECT_THAT([&] { LoadInputRecording(dir.path / "pipe"); },
                ::testing::ThrowsMessage<AppError>(HasSubstr("pipe: is not a regular file")))
        << "refused at once instead of waiting for a writer";
}

TEST(InputRecordingTest, ALoadedFileNamesItselfInItsFaults) {
    TempDir dir;
    const auto file = dir.path / "bad.txt";
    WriteFile(file, "0 down 1 2\n1 hop\n");
    EXPECT_THAT([&] { LoadInputRecording(file); },
                ::testing::ThrowsMessage<AppError>(HasSubstr(file.string() + ":2: ")));
}

TEST(InputRecordingTest, TheRecorderCreatesItsFileAndRefusesAnUnwritableOne) {
    TempDir dir;
    const auto file = dir.path / "session.txt";
    {
        auto recorder = InputRecorder::Create(file);
        recorder->Record({4, PointerAction::Down, {1, 2}});
        // The recorder is still open when the file is loaded below, so the event has to be on disk
        // after Flush and not only once the recorder is destroyed.
        recorder->Flush();
        EXPECT_THAT(LoadInputRecording(file),
                    ElementsAre(InputEvent{4, PointerAction::Down, {1, 2}}));
    }
    // The parent folders do not exist, and Create is expected to refuse the path rather than make
    // them.
    EXPECT_THAT([&] { InputRecorder::Create(dir.path / "no" / "such" / "folder.txt"); },
                ::testing::ThrowsMessage<AppError>(HasSubstr("cannot be written")));
}

}  // namespace
}  // namespace scurry
