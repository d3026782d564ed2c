#include "platform/app/InputRecording.h"

#include "platform/app/AppError.h"
#include "platform/app/InputRecorder.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace scurry {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<InputEvent> Read(const std::string& text) {
    std::istringstream in(text);
    return ReadInputRecording(in, "session.txt");
}

TEST(InputRecordingTest, WhatTheRecorderWritesReadsBackExactly) {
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
    recorder.Flush();
    EXPECT_EQ(Read(out.str()), events);
}

TEST(InputRecordingTest, LinesReadAsFrameActionAndPosition) {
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
    std::string_view message;
};

void PrintTo(const Malformed& malformed, std::ostream* os) {
    *os << ::testing::PrintToString(malformed.text);
}

class InputRecordingRejects : public ::testing::TestWithParam<Malformed> {};

TEST_P(InputRecordingRejects, NamingTheFileAndTheLine) {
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
        Malformed{"# start\n5 down 1 2\n\n4 up\n", "session.txt:4: frame 4 comes after frame 5"}));

TEST(InputRecordingTest, AFileThatCannotBeOpenedIsNamed) {
    TempDir dir;
    EXPECT_THAT([&] { LoadInputRecording(dir.path / "missing.txt"); },
                ::testing::ThrowsMessage<AppError>(HasSubstr("missing.txt: cannot be opened")));
    EXPECT_THAT([&] { LoadInputRecording(dir.path); },
                ::testing::ThrowsMessage<AppError>(HasSubstr("is a folder")));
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
        recorder->Flush();
        EXPECT_THAT(LoadInputRecording(file),
                    ElementsAre(InputEvent{4, PointerAction::Down, {1, 2}}));
    }
    EXPECT_THAT([&] { InputRecorder::Create(dir.path / "no" / "such" / "folder.txt"); },
                ::testing::ThrowsMessage<AppError>(HasSubstr("cannot be written")));
}

}  // namespace
}  // namespace scurry
