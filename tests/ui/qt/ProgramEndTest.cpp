// How the real program ends when it does not end by its own window: the
// requests for information, the termination signals that the system and the
// user's terminal send, and the X server going away under a session.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "Wait.h"
#include "support/PrivateXServer.h"
#include "support/TestClient.h"

namespace olvane {
namespace {

using test::WaitFor;

constexpr std::uint32_t kWmKeyDown = 0x100;
constexpr std::uint32_t kWmSysKeyDown = 0x104;

struct Record {
    std::uint32_t message, paramL, paramH, time, hwnd;
};

Record Key(std::uint32_t message, std::uint8_t vk, std::uint8_t scan, std::uint32_t time) {
    return Record{message, vk | (std::uint32_t{scan} << 8), 1, time, 0};
}

Record Mouse(std::uint32_t message, int x, int y, std::uint32_t time) {
    return Record{message, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), time, 0};
}

// Control, Alt, Shift and A go down, then the left, right and middle buttons,
// and are held for a minute.
const std::vector<Record> kHoldingMacro = {
    Key(kWmKeyDown, 0x11, 0x1D, 0),  Key(kWmSysKeyDown, 0x12, 0x38, 10),
    Key(kWmKeyDown, 0x10, 0x2A, 20), Key(kWmKeyDown, 'A', 0x1E, 30),
    Mouse(0x200, 300, 300, 40),      Mouse(0x201, 300, 300, 50),
    Mouse(0x204, 300, 300, 60),      Mouse(0x207, 300, 300, 70),
    Key(0x101, 'A', 0x1E, 60000),
};

void WriteMacro(const QString& path, const std::vector<Record>& records) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("SADHU", 6);
    file.write(reinterpret_cast<const char*>(records.data()),
               static_cast<qint64>(records.size() * sizeof(Record)));
}

// The virtual keys of a macro file's key-down records, in order.
std::vector<std::uint32_t> KeysDownIn(const QString& path) {
    QFile file(path);
    std::vector<std::uint32_t> keys;
    if (!file.open(QIODevice::ReadOnly)) {
        return keys;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 6 || std::memcmp(bytes.constData(), "SADHU", 6) != 0) {
        return keys;
    }
    for (qsizetype at = 6; at + 20 <= bytes.size(); at += 20) {
        Record record{};
        std::memcpy(&record, bytes.constData() + at, sizeof record);
        if (record.message == kWmKeyDown) {
            keys.push_back(record.paramL & 0xFF);
        }
    }
    return keys;
}

const std::vector<std::uint32_t> kTyped = {'A', 'B', 'C'};

class ProgramEnd : public testing::Test {
protected:
    ProgramEnd() {
        folder_.mkpath(QStringLiteral("config"));
        folder_.mkpath(QStringLiteral("state"));
        macro_ = folder_.filePath(QStringLiteral("macro.mac"));
    }

    ~ProgramEnd() override {
        if (olvane_.state() != QProcess::NotRunning) {
            olvane_.kill();
            olvane_.waitForFinished(3000);
        }
    }

    // The program on the display named, or on none (its own settings and
    // recovery folders).
    void Start(const QStringList& arguments, const char* display) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           folder_.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_STATE_HOME"),
                           folder_.filePath(QStringLiteral("state")));
        if (display == nullptr) {
            environment.remove(QStringLiteral("DISPLAY"));
        } else {
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(display));
        }
        olvane_.setProcessEnvironment(environment);
        olvane_.start(QStringLiteral(OLVANE_PROGRAM), arguments);
        ASSERT_TRUE(olvane_.waitForStarted(test::kPatienceMs));
    }

    // The program on input's display, with a session started from its command line.
    void StartSession(const char* mode, x11::test::TestClient& input) {
        Start({macro_, QString::fromLatin1(mode)}, DisplayString(input.Get()));
        ASSERT_TRUE(WaitFor([&] {
            const Window overlay = input.FindByName("Olvane Status");
            return overlay != 0 && input.IsMapped(overlay);
        })) << "no session started";
    }

    // Types on the server; returns once the server has handled every key.
    static void Type(x11::test::TestClient& input) {
        input.Type("abc");
        XSync(input.Get(), False);
    }

    // Types, and lets the recording's capture take it in: a server that goes
    // takes with it what it had not sent yet.
    static void TypeIntoRecording(x11::test::TestClient& input) {
        Type(input);
        QThread::msleep(500);
    }

    // The typed keys, from the macro file or else from a recovery file.
    std::vector<std::uint32_t> RecordedKeys() {
        std::vector<std::uint32_t> keys = KeysDownIn(macro_);
        QDirIterator recovered(folder_.filePath(QStringLiteral("state")), QDir::Files,
                               QDirIterator::Subdirectories);
        while (keys.empty() && recovered.hasNext()) {
            keys = KeysDownIn(recovered.next());
        }
        return keys;
    }

    bool Ended() { return olvane_.waitForFinished(test::kPatienceMs); }

    // Never to a process id of 0, which would be this test's whole process group.
    void Send(int signal) {
        const auto pid = static_cast<pid_t>(olvane_.processId());
        ASSERT_GT(pid, 0) << "the program has already ended";
        ASSERT_EQ(::kill(pid, signal), 0);
    }

    test::TempFolder temp_;
    QDir folder_{QString::fromStdString(temp_.Path().string())};
    QString macro_;
    QProcess olvane_;
};

// --help, -h and --version need no display, answer on standard output and touch
// no setting: no Options file is written, so no "last file" either.
TEST_F(ProgramEnd, InformationRequestsAnswerOnStandardOutputAndTouchNoSettings) {
    struct Case {
        const char* word;
        const char* expected;
    };
    for (const Case& c : {Case{"--help", "Usage: Olvane [FILE [SWITCH...]]"},
                          Case{"-h", "/repeat:N"}, Case{"--version", "Olvane 2.0.0.0\n"}}) {
        SCOPED_TRACE(c.word);
        Start({QString::fromLatin1(c.word)}, nullptr);
        ASSERT_TRUE(Ended());
        EXPECT_EQ(olvane_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(olvane_.exitCode(), 0);
        const std::string out = olvane_.readAllStandardOutput().toStdString();
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
        EXPECT_NE(out.find("Olvane 2.0.0.0"), std::string::npos) << out;
        EXPECT_TRUE(QDir(folder_.filePath(QStringLiteral("config")))
                        .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
                        .isEmpty());
    }
}

// A switch the program does not know (a misspelt /record) is refused: named
// on standard error and in a box, and nothing starts, so no playback types
// into the focused window; once the box is closed the program ends with 2,
// having written no setting.
TEST_F(ProgramEnd, AnUnknownSwitchIsNamedAndNothingStarts) {
    x11::test::TestClient input{nullptr, x11::test::kHandPaceMs};
    WriteMacro(macro_, kHoldingMacro);
    for (const char* word : {"--record", "/Record", "/rec", "/record:yes"}) {
        SCOPED_TRACE(word);
        Start({macro_, QString::fromLatin1(word)}, DisplayString(input.Get()));
        Window box = 0;
        ASSERT_TRUE(WaitFor([&] { return (box = input.FindByName("Olvane Error")) != 0; }))
            << "no box";
        ASSERT_TRUE(WaitFor([&] { return input.IsMapped(box); }));
        EXPECT_EQ(input.FindByName("Olvane Status"), 0u) << "a session started";
        EXPECT_EQ(input.HeldDown(), "");
        int x = 0, y = 0, width = 0, height = 0;
        ASSERT_TRUE(input.Geometry(box, x, y, width, height));
        input.ClickAt(x + width / 2, y + height / 2);  // the box takes the focus
        input.Tap(XK_Return);
        ASSERT_TRUE(Ended());
        EXPECT_EQ(olvane_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(olvane_.exitCode(), 2);
        const std::string error = olvane_.readAllStandardError().toStdString();
        EXPECT_NE(error.find(std::string("Olvane: Unknown switch \"") + word + "\""),
                  std::string::npos)
            << error;
        EXPECT_EQ(input.HeldDown(), "");
        EXPECT_TRUE(QDir(folder_.filePath(QStringLiteral("config")))
                        .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
                        .isEmpty());
    }
}

struct SignalCase {
    int signal;
    const char* name;
};

const SignalCase kSignals[] = {{SIGTERM, "TERM"}, {SIGINT, "INT"}, {SIGHUP, "HUP"}};

// A signal ends a playback as a cancel does: every key and button it holds is
// let go on the server, and the keys' auto-repeat is as the user had it, before
// the program exits with 128 + the signal.
TEST_F(ProgramEnd, SignalDuringAPlaybackReleasesWhatItHolds) {
    x11::test::TestClient input{nullptr, x11::test::kHandPaceMs};
    const std::string userRepeat = input.AutoRepeat();
    for (const SignalCase& c : kSignals) {
        SCOPED_TRACE(c.name);
        WriteMacro(macro_, kHoldingMacro);
        StartSession("/playback", input);
        std::string held;
        ASSERT_TRUE(WaitFor([&] {
            held = input.HeldDown();
            return held.find("button 3") != std::string::npos;
        })) << "held: "
            << held;
        // Turned off for the held key, so the check after the signal tells something.
        EXPECT_NE(input.AutoRepeat(), userRepeat) << "the held key's repeat was left on";
        Send(c.signal);
        ASSERT_TRUE(Ended());
        EXPECT_EQ(olvane_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(olvane_.exitCode(), 128 + c.signal);
        EXPECT_EQ(input.HeldDown(), "") << "held before: " << held;
        EXPECT_EQ(input.AutoRepeat(), userRepeat);
    }
}

// A signal ends a recording as a cancel does: what was typed is in the file, up
// to the key typed just before the signal.
TEST_F(ProgramEnd, SignalDuringARecordingWritesIt) {
    // No pause after the last key: the signal may come at any moment.
    x11::test::TestClient input{nullptr, 0};
    for (const SignalCase& c : kSignals) {
        SCOPED_TRACE(c.name);
        QFile::remove(macro_);
        StartSession("/record", input);
        Type(input);  // and the signal at once, without a wait for the program
        Send(c.signal);
        ASSERT_TRUE(Ended());
        EXPECT_EQ(olvane_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(olvane_.exitCode(), 128 + c.signal);
        EXPECT_EQ(KeysDownIn(macro_), kTyped);
    }
}

// A signal reaches the program inside a nested loop too: here a message box's,
// before the main window's own loop has even begun, which then must not begin.
TEST_F(ProgramEnd, SignalWhileAMessageBoxIsUpEndsTheProgram) {
    x11::test::TestClient input{nullptr, x11::test::kHandPaceMs};
    Start({folder_.filePath(QStringLiteral("missing.mac"))}, DisplayString(input.Get()));
    ASSERT_TRUE(WaitFor([&] { return input.FindByName("Olvane Error") != 0; }));
    Send(SIGTERM);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(olvane_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(olvane_.exitCode(), 128 + SIGTERM);
}

// The ways an X server goes: shut down, or gone at once as in a crash.
const SignalCase kServerEnds[] = {{SIGTERM, "shut down"}, {SIGKILL, "killed"}};

// The X server goes during a recording: the program ends (by no signal of its
// own, SIGPIPE included) and what was typed is kept, in the macro file or in a
// recovery file.
TEST_F(ProgramEnd, LostServerDuringARecordingKeepsIt) {
    for (const SignalCase& c : kServerEnds) {
        SCOPED_TRACE(c.name);
        QFile::remove(macro_);
        x11::test::PrivateXServer server;
        ASSERT_FALSE(server.Name().empty());
        {
            x11::test::TestClient input(server.Name().c_str(), x11::test::kHandPaceMs);
            StartSession("/record", input);
            TypeIntoRecording(input);
        }
        server.Kill(c.signal);
        ASSERT_TRUE(Ended()) << "the program went on without its server";
        EXPECT_EQ(olvane_.exitStatus(), QProcess::NormalExit) << "ended by a signal";
        EXPECT_EQ(RecordedKeys(), kTyped);
    }
}

// The X server goes while a playback holds keys and waits: the program ends
// without hanging and without a crash.
TEST_F(ProgramEnd, LostServerDuringAPlaybackEndsTheProgram) {
    for (const SignalCase& c : kServerEnds) {
        SCOPED_TRACE(c.name);
        x11::test::PrivateXServer server;
        ASSERT_FALSE(server.Name().empty());
        WriteMacro(macro_, kHoldingMacro);
        {
            x11::test::TestClient input(server.Name().c_str(), x11::test::kHandPaceMs);
            StartSession("/playback", input);
            ASSERT_TRUE(
                WaitFor([&] { return input.HeldDown().find("button 3") != std::string::npos; }));
        }
        server.Kill(c.signal);
        ASSERT_TRUE(Ended()) << "the program went on without its server";
        EXPECT_EQ(olvane_.exitStatus(), QProcess::NormalExit) << "ended by a signal";
    }
}

}  // namespace
}  // namespace olvane
