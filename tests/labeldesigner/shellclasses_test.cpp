// The shell objects' classes as the program registers and serves them: MarloxToolBtn and
// MarloxRuler made by another program through MarloxLbl started for automation, the internal
// classes out of every other program's reach.
#include "designerprocess.h"
#include "labeldesigner/shell/shellclasses.h"
#include "labeldesigner/shellapi/shellapi.h"
#include "platform/com/activation.h"
#include "platform/com/localserver.h"
#include "platform/com/registration.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace platform::com;
using labeldesigner::shellapi::CLSID_MarloxRuler;
using labeldesigner::shellapi::CLSID_MarloxToolBtn;

// Calls a method by name, as a late-bound client does. The arguments go by reference because the
// getters answer by writing into them; the return value is the method's own result, and the
// outcome goes to h.
Variant call(IDispatch* o, const char* name, std::vector<Variant>& args, HRESULT* h) {
    Variant result;
    *h = invokeByName(o, QString::fromLatin1(name), InvokeKind::Method, args, &result);
    return result;
}

TEST(ShellClasses, AnotherProgramCreatesButtonsAndRulersButNoInternalClass) {
    DesignerEnvironment designer;
    QTemporaryDir station;
    platform::setStationHome(station.path());
    // The canonical path has no "..", so it can be compared as text with the path the registration
    // holds.
    const QString program = QFileInfo(QCoreApplication::applicationDirPath() + "/../MarloxLbl").canonicalFilePath();
    {
        QProcess reg;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child gets the same directory that setStationHome gave this process, so what it
        // registers there is what the lookups below read.
        env.insert("ORDALIS_HOME", station.path());
        reg.setProcessEnvironment(env);
        reg.start(program, {"-RegServer"});
        ASSERT_TRUE(reg.waitForFinished(8000));
        ASSERT_EQ(reg.exitCode(), 0);
    }
    for (const labeldesigner::ShellClass& c : labeldesigner::shellClasses()) {
        SCOPED_TRACE(c.name);
        if (c.creatable) {
            EXPECT_EQ(localServerPath(c.clsid).value_or(QString()), program);
        } else {
            // An internal class has no path of either kind, so creating it from here fails as not
            // registered, not as refused by a running server.
            EXPECT_FALSE(localServerPath(c.clsid).has_value());
            EXPECT_FALSE(inprocServerPath(c.clsid).has_value());
            ComPtr<IDispatch> none;
            EXPECT_EQ(createInstance(c.clsid, IDispatch::iid, none.out()), REGDB_E_CLASSNOTREG);
        }
    }

    {
        // a ruler bound to no ruler: every call answers S_OK and the band stays 0 to 0
        ComPtr<IDispatch> ruler;
        ASSERT_EQ(createInstance(CLSID_MarloxRuler, IDispatch::iid, ruler.out()), S_OK);
        HRESULT h = E_FAIL;
        std::vector<Variant> band{Variant(std::int32_t(1440)), Variant(std::int32_t(2880))};
        call(ruler.get(), "SetRubberBand", band, &h);
        EXPECT_EQ(h, S_OK);
        // The -7s are marks: only if the getter really writes back do they turn into the band's
        // zeros.
        std::vector<Variant> got{Variant(std::int32_t(-7)), Variant(std::int32_t(-7))};
        call(ruler.get(), "GetRubberBand", got, &h);
        EXPECT_EQ(h, S_OK);
        EXPECT_EQ(got, (std::vector<Variant>{Variant(std::int32_t(0)), Variant(std::int32_t(0))}));

        // a button standing for no button: identifier -1, no caption, no click event yet
        ComPtr<IDispatch> button;
        ASSERT_EQ(createInstance(CLSID_MarloxToolBtn, IDispatch::iid, button.out()), S_OK);
        std::vector<Variant> none;
        EXPECT_EQ(call(button.get(), "GetID", none, &h), Variant(std::int32_t(-1)));
        EXPECT_EQ(h, S_OK);
        std::vector<Variant> caption{Variant(QString("Cut"))};
        // The setter reports success, yet the button stands for nothing and keeps no caption, as
        // the next read shows.
        call(button.get(), "SetCaption", caption, &h);
        EXPECT_EQ(h, S_OK);
        EXPECT_EQ(call(button.get(), "GetCaption", none, &h), Variant(QString()));
        // The click event, unlike the caption, is kept even by an unbound button: the 5 comes back
        // in place of the 0 put into the arguments below.
        std::vector<Variant> onClick{Variant(std::int32_t(5)), Variant()};
        call(button.get(), "SetOnClick", onClick, &h);
        std::vector<Variant> event{Variant(std::int32_t(0)), Variant()};
        call(button.get(), "GetOnClick", event, &h);
        EXPECT_EQ(h, S_OK);
        EXPECT_EQ(event[0], Variant(std::int32_t(5)));
    }

    // both released: the copy started for them ends
    QElapsedTimer t;
    t.start();
    // Releasing the objects doesn't wait for the other process. Its end is seen by the socket file
    // going away, polled every 100 ms for up to 8 seconds.
    const QString socket = classSocketPath(CLSID_MarloxRuler);
    while (QFile::exists(socket) && t.elapsed() < 8000) QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(socket));

    QProcess unreg;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORDALIS_HOME", station.path());
    unreg.setProcessEnvironment(env);
    unreg.start(program, {"-UnregServer"});
    ASSERT_TRUE(unreg.waitForFinished(8000));
    EXPECT_FALSE(localServerPath(CLSID_MarloxRuler).has_value());
    EXPECT_FALSE(localServerPath(CLSID_MarloxToolBtn).has_value());
    // The home applies to the whole process, so it is reset only after the last lookup and before
    // the temporary directory is deleted.
    platform::setStationHome({});
}

}  // namespace
