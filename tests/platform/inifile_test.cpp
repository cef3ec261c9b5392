/*
 * Runs the ini calls on real files in a temporary folder and checks both the values read and the
 * exact bytes left on disk. The fixture makes that folder the station home, while put and get
 * touch the files without the ini code, so a test can lay down bytes and inspect the result
 * independently. The first tests take one call at a time: reading, writing, deleting, comparing.
 * The later ones fork children that act as other stations, to race on one file or to change it
 * behind the parent's back.
 */
#include "platform/apperror.h"
#include "platform/inifile.h"
#include "platform/paths.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include "errorof.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace ini = platform::ini;

#include "qtprinters.h"

namespace {

// Each test gets a new fixture and with it an empty folder. TearDown hands over an empty path
// while the folder still exists, because the home outlives the fixture and would otherwise name a
// removed folder.
class IniFile : public ::testing::Test {
protected:
    void SetUp() override { platform::setStationHome(tmp.path()); }
    void TearDown() override { platform::setStationHome({}); }

    QString file(const QString& name = "Test.ini") const { return tmp.path() + "/" + name; }
    // Rewrites the same file in place instead of replacing it, which the tests of kept reads
    // depend on. A failed ASSERT leaves put alone: the test is marked failed, but its body runs
    // on.
    void put(const QByteArray& bytes, const QString& name = "Test.ini") {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // An absent file gives the marker <missing>, so it can be told from a file of no bytes.
    QByteArray get(const QString& name = "Test.ini") const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir tmp;
};


}  // namespace

TEST_F(IniFile, ReadRules) {
    // Longer than a read gives back: 300 characters are stored and the Lungo case expects 254.
    const QByteArray lng(300, 'x');
    // The second [generale] differs from the first in case alone, so its keys must stay hidden. In
    // the Euro line the bytes 0x80 and 0xE0 are € and à in Windows-1252, which the expected value
    // shows decoded.
    const QByteArray text = "; comment\r\n"
                            "Stray=before any section\r\n"
                            "[Generale]\r\n"
                            "Nome=Ristorante\r\n"
                            "  Spazi  =   valore con spazi \t \r\n"
                            "Vuoto=\r\n"
                            "Quoted=\"  tra virgolette  \"\r\n"
                            "Single='x'\r\n"
                            "Half=\"abc\r\n"
                            ";Commento=no\r\n"
                            "SenzaUguale\r\n"
                            "Euro=\x80 \xe0\r\n"
                            "Lungo=" + lng + "\r\n"
                            "[generale]\r\n"
                            "Nome=Secondo\r\n"
                            "Altro=solo qui\r\n"
                            "[ Altra ]\r\n"
                            "nome=altra\r\n";
    // With "d" as the default in nearly all cases, a result of "d" means that the key was not
    // found.
    struct Case {
        const char *section, *key, *def;
        QString expected;
    } cases[] = {
        {"Generale", "Nome", "d", "Ristorante"},
        {"GENERALE", "nOME", "d", "Ristorante"},
        {"Generale", "Spazi", "d", "valore con spazi"},
        {"Generale", "Vuoto", "d", ""},                   // present and empty: not the default
        {"Generale", "Quoted", "d", "  tra virgolette  "},
        {"Generale", "Single", "d", "x"},
        {"Generale", "Half", "d", "\"abc"},
        {"Generale", ";Commento", "d", "d"},
        {"Generale", "SenzaUguale", "d", "d"},
        {"Generale", "Euro", "d", QString::fromUtf8("€ à")},
        {"Generale", "Lungo", "d", QString(254, 'x')},
        {"Generale", "Altro", "d", "d"},                  // the first of two like-named sections counts
        {"Altra", "NOME", "d", "altra"},
        {"Generale", "Stray", "d", "d"},
        {"", "Stray", "d", "before any section"},         // keys before the first header
        {"", "Nome", "d", "d"},
        {" Generale\t", "  Nome ", "d", "Ristorante"},    // blanks around the names asked for
        {" altra ", "nome ", "d", "altra"},
        {"Generale", "Manca", "def  ", "def"},            // the default loses trailing blanks
        {"Manca", "Nome", "d", "d"},
    };
    for (const char* eol : {"\r\n", "\n"}) {
        // The replacement is made on a copy, because it works in place and the CRLF text is needed
        // again for the LF pass.
        put(QByteArray(text).replace("\r\n", eol));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.section) + "/" + c.key + (eol[0] == '\n' ? " LF" : " CRLF"));
            EXPECT_EQ(ini::read(file(), c.section, c.key, c.def), c.expected);
            EXPECT_EQ(ini::readKeys(file(), c.section, {c.key}, c.def), QStringList{c.expected});
        }
        // Answers come in the order of the keys asked for. The default stands in for Manca alone;
        // Vuoto is present, so its empty value stays.
        EXPECT_EQ(ini::readKeys(file(), "generale", {"Nome", "Manca", "Vuoto", "Spazi"}, "d"),
                  QStringList({"Ristorante", "d", "", "valore con spazi"}));
    }
    // Without a file the default is the answer, under the limits of a stored value: 300 characters
    // become 254, and "def " loses its blank.
    EXPECT_EQ(ini::read(file("Missing.ini"), "A", "B", "def"), "def");
    EXPECT_EQ(ini::read(file("Missing.ini"), "A", "B", QString(300, 'd')), QString(254, 'd'));
    EXPECT_EQ(ini::readKeys(file("Missing.ini"), "A", {"B", "C"}, "def "), QStringList({"def", "def"}));
}

TEST_F(IniFile, WritesKeepTheRestOfTheFile) {
    // A before of <missing> means no file, while an empty one means a file of no bytes. The whole
    // file is compared, so a change outside the edited line fails too. A line break in a value
    // becomes one blank per character: CR and LF between uno and due leave two.
    struct Case {
        const char* name;
        QByteArray before;
        const char *section, *key;
        QString value;
        QByteArray after;
    } cases[] = {
        {"new file", "<missing>", "S", "K", "V", "[S]\r\nK=V\r\n"},
        {"replace in place", "; top\r\n[A]\r\nkey = old\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "a", "KEY", "new",
         "; top\r\n[A]\r\nkey=new\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
        {"new key at the end of its section", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "3",
         "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        {"new key in a section without keys", "[A]\r\n[B]\r\n", "A", "z", "3", "[A]\r\nz=3\r\n[B]\r\n"},
        {"new section after an unended line", "[A]\r\nx=1", "B", "y", "2", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
        {"LF file stays LF", "[A]\nx=1\n", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        {"CR file stays CR", "[A]\rx=1\r", "A", "y", "2", "[A]\rx=1\ry=2\r"},
        {"CR file gets a CR section", "[A]\rx=1", "B", "y", "2", "[A]\rx=1\r[B]\ry=2\r"},
        {"blanks around the names", "[A]\r\nk=1\r\n", " a ", "\tK ", "2", "[A]\r\nk=2\r\n"},
        {"new names lose their blanks", "", " N ", " k ", "v", "[N]\r\nk=v\r\n"},
        {"line breaks become blanks", "", "A", "k", "uno\r\ndue", "[A]\r\nk=uno  due\r\n"},
        {"empty value", "[A]\r\nk=v\r\n", "A", "k", "", "[A]\r\nk=\r\n"},
        {"other bytes untouched", "[A]\r\nn=\x81\x80 \r\n", "A", "x", QString::fromUtf8("é€"),
         "[A]\r\nn=\x81\x80 \r\nx=\xe9\x80\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the result of the case before, so that a <missing> case starts without a file
        // wherever it stands in the table.
        QFile::remove(file());
        if (c.before != "<missing>") put(c.before);
        ini::write(file(), c.section, c.key, c.value);
        EXPECT_EQ(get(), c.after);
    }
    // Only the INI and its lock file are left in the folder.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({".test.ini.lock", "Test.ini"}));
}

// Names with blanks around them find their section on every write instead of adding one each time.
TEST_F(IniFile, BlankedNamesNeverAddSections) {
    for (int i = 0; i < 3; ++i) ini::write(file(), " Sala ", " Tavolo ", QString::number(i));
    EXPECT_TRUE(ini::compareAndSet(file(), "sala ", " tavolo", "2", "3"));
    EXPECT_EQ(get(), "[Sala]\r\nTavolo=3\r\n");
    // The section outlasts its last key: deleteSection still finds it after deleteKey has emptied
    // it. The file stays as well, with no bytes, or get would answer <missing>.
    EXPECT_TRUE(ini::deleteKey(file(), " SALA", "TAVOLO "));
    EXPECT_TRUE(ini::deleteSection(file(), " sala "));
    EXPECT_EQ(get(), "");
}

// Names the code page cannot hold would be stored as "??????" and collide: they are refused.
TEST_F(IniFile, NamesOutsideTheCodePageAreRefused) {
    put("[A]\r\nk=v\r\n");
    const QString greek = QString::fromUtf8("Ελλάδα"), russian = QString::fromUtf8("Россия");
    // The unfit name is tried as section, as key and as both, so that neither check can hide
    // behind the other.
    for (auto [section, key] : {std::pair{greek, QString("k")}, {QString("A"), russian}, {russian, greek}}) {
        EXPECT_EQ(errorOf([&] { ini::write(file(), section, key, "x"); }), ErrNo::InvalidProcedureCall);
        EXPECT_EQ(errorOf([&] { ini::compareAndSet(file(), section, key, "", "x"); }), ErrNo::InvalidProcedureCall);
        // A read does not refuse such a name; it finds nothing and gives the default.
        EXPECT_EQ(ini::read(file(), section, key, "d"), "d");
    }
    EXPECT_EQ(get(), "[A]\r\nk=v\r\n");
    // Characters the code page does hold, outside Latin-1 too, still make names.
    ini::write(file(), QString::fromUtf8("Città €"), QString::fromUtf8("Œuvre"), "1");
    // Case is ignored beyond ASCII as well: À matches à, and œ matches Œ.
    EXPECT_EQ(ini::read(file(), QString::fromUtf8("CITTÀ €"), QString::fromUtf8("œUVRE"), ""), "1");
}

// Every byte survives a read and a write back, the five the code page leaves undefined too.
TEST_F(IniFile, EveryByteSurvivesReadAndWrite) {
    // Holds 221 bytes: the 223 from 0x21 to 0xFF less the two quote marks. That is below the 254 a
    // read returns, so nothing is cut. It includes ; = and [, which must count as plain text
    // inside a value.
    QByteArray all;
    for (int b = 0x21; b < 0x100; ++b)  // a leading blank would be dropped
        if (b != '"' && b != '\'') all += char(b);
    put("[A]\r\nx=" + all + "\r\nu=\x81\x8d\x8f\x90\x9d\r\n");
    const QString undefined = ini::read(file(), "A", "u", "");
    // Windows-1252 has no characters for these five bytes. Each is read as the code point of the
    // same number, 0x81 as U+0081, which lets the write turn it back.
    EXPECT_EQ(undefined, QString::fromUtf16(u"\u0081\u008d\u008f\u0090\u009d"));
    ini::write(file(), "A", "v", undefined);
    // The read is finished before the write begins, as it is an argument. The line is replaced by
    // equal bytes, so the file may differ from the start by the new v line alone.
    ini::write(file(), "A", "x", ini::read(file(), "A", "x", ""));
    EXPECT_EQ(get(), "[A]\r\nx=" + all + "\r\nu=\x81\x8d\x8f\x90\x9d\r\nv=\x81\x8d\x8f\x90\x9d\r\n");
}

TEST_F(IniFile, WrittenValuesReadBack) {
    const QString path = "C:\\Site\\SetUp.ini";  // through the path mapping, spelt in another case later
    // A write does not create folders, so the mapped folder has to exist first.
    QDir().mkpath(platform::localPath("C:\\Site"));
    ini::write(path, "Tastiera", "Shift", "Vero");
    ini::write(path, "Tastiera", "Vuoto", "");
    ini::write(path, "Altro", "Lungo", QString(300, 'y'));
    EXPECT_EQ(ini::read("c:\\site\\setup.INI", "TASTIERA", "shift", "Falso"), "Vero");
    EXPECT_EQ(ini::read(path, "Tastiera", "Vuoto", "x"), "");
    EXPECT_EQ(ini::read(path, "Altro", "Lungo", ""), QString(254, 'y'));
}

TEST_F(IniFile, DeleteKeyAndSection) {
    put("[A]\r\nx=1\r\ny=2\r\n; note\r\n\r\n[B]\r\nz=3\r\n");
    EXPECT_TRUE(ini::deleteKey(file(), "a", "X"));
    EXPECT_FALSE(ini::deleteKey(file(), "A", "x"));
    EXPECT_EQ(get(), "[A]\r\ny=2\r\n; note\r\n\r\n[B]\r\nz=3\r\n");
    // The section goes with all that stands before the next header: its key, the note and the
    // blank line.
    EXPECT_TRUE(ini::deleteSection(file(), "A"));
    EXPECT_FALSE(ini::deleteSection(file(), "A"));
    EXPECT_EQ(get(), "[B]\r\nz=3\r\n");
    // Deleting from an absent file answers false, without an error and without creating the file.
    EXPECT_FALSE(ini::deleteKey(file("Missing.ini"), "A", "x"));
    EXPECT_FALSE(QFile::exists(file("Missing.ini")));
}

TEST_F(IniFile, WriteFailures) {
    EXPECT_EQ(errorOf([&] { ini::write(tmp.path() + "/NoFolder/X.ini", "A", "k", "v"); }), ErrNo::PathNotFound);
    EXPECT_EQ(errorOf([&] { ini::compareAndSet(tmp.path() + "/NoFolder/X.ini", "A", "k", "", "v"); }),
              ErrNo::PathNotFound);
    EXPECT_FALSE(QDir(tmp.path() + "/NoFolder").exists());
    put("[A]\r\nk=v\r\n");
    // Each pair would break the line format if stored. The key k=1, for example, would read back
    // as a key k whose value starts with 1=, and a\nb would split into two lines.
    for (auto [section, key] : {std::pair{"", "k"}, {"A]", "k"}, {"A", ""}, {"A", "k=1"}, {"A", "a\nb"}, {"A", ";k"}})
        EXPECT_EQ(errorOf([&] { ini::write(file(), section, key, "x"); }), ErrNo::InvalidProcedureCall) << section << key;
    EXPECT_EQ(get(), "[A]\r\nk=v\r\n");
}

TEST_F(IniFile, CompareAndSet) {
    // A missing file, section or key reads as empty.
    EXPECT_FALSE(ini::compareAndSet(file(), "Tavoli", "T1", "CASSA1", "CASSA2"));
    // A failed comparison leaves no trace, not even an empty file.
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_TRUE(ini::compareAndSet(file(), "Tavoli", "T1", "", "CASSA1"));
    EXPECT_FALSE(ini::compareAndSet(file(), "Tavoli", "T1", "", "CASSA2"));
    EXPECT_FALSE(ini::compareAndSet(file(), "Tavoli", "T1", "cassa1", "CASSA2"));  // values compare exactly
    EXPECT_EQ(ini::read(file(), "Tavoli", "T1", ""), "CASSA1");
    // The names match in any case, but the file keeps its first spelling, Tavoli and T1. Setting
    // an empty value keeps the key's line.
    EXPECT_TRUE(ini::compareAndSet(file(), "tavoli", "t1", "CASSA1", ""));
    EXPECT_EQ(get(), "[Tavoli]\r\nT1=\r\n");
}

// A key that begins with a NUL byte is one key for the read, the compare-and-set and the write:
// found, compared and replaced in place, never appended a second time.
TEST_F(IniFile, AKeyBeginningWithNulIsOneKeyToEveryCall) {
    const QString key = QString(QChar(0)) + "k";
    // The length is given because the text holds a NUL, where a plain C string would end: 5 bytes
    // of header, 6 for the first key's line and 5 for z make 16.
    put(QByteArray("[A]\r\n\0k=1\r\nz=2\r\n", 16));
    EXPECT_EQ(ini::read(file(), "A", key, "none"), "1");
    EXPECT_FALSE(ini::compareAndSet(file(), "A", key, "0", "9"));
    EXPECT_TRUE(ini::compareAndSet(file(), "A", key, "1", "2"));
    EXPECT_EQ(ini::read(file(), "A", key, "none"), "2");
    ini::write(file(), "A", key, "3");
    EXPECT_EQ(get(), QByteArray("[A]\r\n\0k=3\r\nz=2\r\n", 16));
    EXPECT_TRUE(ini::deleteKey(file(), "A", key));
    EXPECT_EQ(get(), "[A]\r\nz=2\r\n");
    // Written fresh, it reads back and sets as well.
    ini::write(file(), "A", key, "4");
    EXPECT_TRUE(ini::compareAndSet(file(), "A", key, "4", "5"));
    EXPECT_EQ(ini::read(file(), "A", key, "none"), "5");
    EXPECT_EQ(get().count(QByteArray("\0k=", 3)), 1);
}

// Station processes race on one INI file: one claim wins, and no increment is lost.
TEST_F(IniFile, CompareAndSetBetweenProcesses) {
    constexpr int kStations = 4, kIncrements = 25;
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int s = 0; s < kStations; ++s) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A read reports the end of the pipe only when no process holds the write end, so each
            // child has to close its inherited copy or it would wait for itself.
            close(gate[1]);
            char c;
            while (read(gate[0], &c, 1) > 0) {}  // released when the parent closes its end
            int status = 0;
            try {
                const bool won = ini::compareAndSet(file(), "Lock", "Table", "", QString("ST%1").arg(s));
                // The count moves on only after a successful set; a station that was overtaken
                // reads the new value and tries again.
                for (int i = 0; i < kIncrements;) {
                    const QString cur = ini::read(file(), "Count", "n", "0");
                    // An absent key reads as the default "0" here but compares as empty, so the
                    // first increment has to expect "" instead of "0".
                    if (ini::compareAndSet(file(), "Count", "n", cur == "0" ? "" : cur, QString::number(cur.toInt() + 1)))
                        ++i;
                }
                status = won ? 1 : 0;
            } catch (...) {
                status = 2;
            }
            // Leaves at once, running no destructors. Returning into the test would go on to
            // remove the temporary folder the other stations still use.
            _exit(status);
        }
        children.push_back(pid);
    }
    close(gate[0]);
    // The parent's copy is the last one open, so closing it releases all the children at nearly
    // the same moment.
    close(gate[1]);
    int winners = 0;
    for (pid_t pid : children) {
        int st = 0;
        ASSERT_EQ(waitpid(pid, &st, 0), pid);
        ASSERT_TRUE(WIFEXITED(st));
        ASSERT_NE(WEXITSTATUS(st), 2);
        // Status 1 means the claim was won and 0 that it was lost, so the sum counts winners; 2,
        // an exception, is ruled out above.
        winners += WEXITSTATUS(st);
    }
    EXPECT_EQ(winners, 1);
    EXPECT_TRUE(ini::read(file(), "Lock", "Table", "").startsWith("ST"));
    // 4 stations times 25 make 100. A lower number would mean that two stations counted on from
    // the same value.
    EXPECT_EQ(ini::read(file(), "Count", "n", ""), QString::number(kStations * kIncrements));
}

namespace {

// Runs f in a child process (another station) and waits for it.
void inChild(const std::function<void()>& f) {
    // Only an exception in f, or a crash, reaches the parent as a failure; an EXPECT that fails in
    // the child does not change its exit status.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        try {
            f();
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int st = 0;
    ASSERT_EQ(waitpid(pid, &st, 0), pid);
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
}

}  // namespace

// Parsed files are kept between reads, yet every change shows at once: ours, another process's
// (replacing the file or rewriting it in place, even to the same size at once), a removal.
TEST_F(IniFile, ReadsSeeEveryChange) {
    put("[A]\r\nk=1\r\n");
    EXPECT_EQ(ini::read(file(), "A", "k", ""), "1");
    put("[A]\r\nk=2\r\n");  // same size, same moment
    EXPECT_EQ(ini::read(file(), "A", "k", ""), "2");
    inChild([&] { ini::write(file(), "A", "k", "3"); });
    EXPECT_EQ(ini::read(file(), "A", "k", ""), "3");
    ini::write(file(), "A", "k", "4");
    EXPECT_EQ(ini::readKeys(file(), "A", {"k", "x"}, "-"), QStringList({"4", "-"}));

    // A file read long after its last change, then rewritten in place to the same size.
    put("[A]\r\nk=5\r\n");
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Dated an hour back, so that the next read meets a file with no recent change, unlike the
        // files above, which were read in the moment they were written.
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(ini::read(file(), "A", "k", ""), "5");
    put("[A]\r\nk=6\r\n");
    EXPECT_EQ(ini::read(file(), "A", "k", ""), "6");

    put("[A]\r\nk=7\r\n", "Other.ini");
    // The name now leads to another file of the same size, where put would have rewritten the old
    // one.
    ASSERT_EQ(::rename(QFile::encodeName(file("Other.ini")).constData(), QFile::encodeName(file()).constData()), 0);
    EXPECT_EQ(ini::read(file(), "A", "k", ""), "7");
    QFile::remove(file());
    EXPECT_EQ(ini::read(file(), "A", "k", "gone"), "gone");
}

// Inside a read scope a file is read once: another station's later change waits for the scope's
// end, while our own changes show at once.
TEST_F(IniFile, ReadScopeReadsEachFileOnce) {
    put("[A]\r\nk=1\r\n");
    {
        const ini::ReadScope scope;
        EXPECT_EQ(ini::read(file(), "A", "k", ""), "1");
        EXPECT_EQ(ini::read(file("Missing.ini"), "A", "k", "d"), "d");
        inChild([&] {
            ini::write(file(), "A", "k", "2");
            ini::write(file("Missing.ini"), "A", "k", "made");
        });
        // The scope holds on to what it saw first, be it content or absence: k stays 1, and the
        // file made meanwhile still counts as missing.
        EXPECT_EQ(ini::read(file(), "a", "K", ""), "1");
        EXPECT_EQ(ini::read(file("Missing.ini"), "A", "k", "d"), "d");
        ini::write(file(), "A", "j", "mine");
        // The write started from the file on disk, not from the scope's copy. Otherwise k would be
        // 1 again and the other station's change would be lost.
        EXPECT_EQ(ini::readKeys(file(), "A", {"j", "k"}, ""), QStringList({"mine", "2"}));
    }
    EXPECT_EQ(ini::read(file("Missing.ini"), "A", "k", "d"), "made");
}

// A large file is parsed once, not on every read.
TEST_F(IniFile, LargeFilesReadQuickly) {
    QByteArray big;
    int sections = 0;
    for (; big.size() < 1000000; ++sections) {
        big += "[Reparto" + QByteArray::number(sections) + "]\r\n";
        // Values number all keys through the file, so an answer from a wrong section or key cannot
        // match.
        for (int k = 0; k < 20; ++k) big += "Voce" + QByteArray::number(k) + "=valore " + QByteArray::number(sections * 20 + k) + "\r\n";
    }
    put(big + "[Fine]\r\nultima=si\r\n");
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 2000; ++i) {
        // The large step scatters the reads over the sections instead of visiting neighbours in
        // turn.
        const int s = (i * 7919) % sections, k = i % 20;
        ASSERT_EQ(ini::read(file(), QString("reparto%1").arg(s), QString("VOCE%1").arg(k), ""),
                  QString("valore %1").arg(s * 20 + k));
    }
    EXPECT_EQ(ini::read(file(), "Fine", "Ultima", ""), "si");
    ini::write(file(), "Fine", "ultima", "no");
    EXPECT_EQ(ini::read(file(), "Fine", "Ultima", ""), "no");
    EXPECT_LT(t.elapsed(), 10000);  // some 400 s when every read parsed the file
}
