// The system calls of the utility service that stand on the drawing layer,
// the window system and the desktop: copying a window's pixels, icons,
// keys typed and pointer moves, window attributes and look-ups, menu texts,
// opening files (never on the machine's desktop), sounds, file times and
// pinyin.
#include "base/export/nvo_external_func.h"
#include "base/toolbar/gdi.h"
#include "base/winapi.h"

#include "runtime/ui/keys.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"
#include "runtime/ui/window.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <ostream>

// Repeats the definition in export_fixture.h, which is not included here. Both are inline, and if
// they are linked into one program they have to stay identical.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using base::nvo_external_func;
namespace gdi = base::gdi;
namespace win = base::win;

namespace {

// A small form: a red panel, a text field and an OK button.
class w_calls_form : public rt::Window {
public:
    // The widgets get client() as their parent, which owns and deletes them; the members are plain
    // pointers for the tests to reach them by.
    w_calls_form() : rt::Window(QStringLiteral("w_calls_form"))
    {
        setTitle(QStringLiteral("外部调用"));
        auto* layout = new QVBoxLayout(client());
        panel = new QWidget(client());
        // The bit copies below rely on this size: 40 x 20 fills exactly a quarter of the 80 x 40
        // bitmap.
        panel->setFixedSize(40, 20);
        // Without this a plain child widget leaves its background to its parent, and no red would
        // be there to copy.
        panel->setAutoFillBackground(true);
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, QColor(255, 0, 0));
        panel->setPalette(pal);
        edit = new QLineEdit(client());
        ok = new QPushButton(QStringLiteral("确定"), client());
        layout->addWidget(panel);
        layout->addWidget(edit);
        layout->addWidget(ok);
    }
    QWidget* panel = nullptr;
    QLineEdit* edit = nullptr;
    QPushButton* ok = nullptr;
};

class ExternalCalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::testing::closeAllWindows();
        // The registry outlives a single test while SetUp() runs before every one, so the class is
        // entered just the first time.
        if (!rt::WindowRegistry::isRegistered(QStringLiteral("w_calls_form")))
            rt::WindowRegistry::registerClass<w_calls_form>(QStringLiteral("w_calls_form"));
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_calls_form"), nullptr, &w), 1);
        // The cast holds because the name opened is the one registered for w_calls_form.
        form = static_cast<w_calls_form*>(w);
        form->Show();
        // Lets the show and layout events run, so that the panel has its place and pixels before a
        // test reads them.
        QApplication::processEvents();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    w_calls_form* form = nullptr;
    // Some tests give this object hooks that refer to local variables of the test body. It lives
    // on into TearDown(), so nothing there may open a file or play a sound through it.
    nvo_external_func f;
    QTemporaryDir dir;
};

// Copies from the panel's device context into a bitmap held by a memory context and then reads
// single pixels back. The steps build on one another: the later icons are drawn into the same
// bitmap.
TEST_F(ExternalCalls, AWindowsPixelsAreCopiedAndStretchedAndIconsDrawn)
{
    const auto panel = std::uint32_t(win::handleOf(form->panel));
    const std::uint32_t wdc = f.getdc(panel);
    ASSERT_NE(wdc, 0u);
    const std::uint32_t mem = f.createcompatibledc(wdc);
    ASSERT_NE(mem, 0u);
    const gdi::Handle bmp = gdi::CreateBitmap(80, 40, 1, 32, nullptr);
    // The call gives back the object selected before; it is kept so that the bitmap can be taken
    // out again ahead of its deletion.
    const std::uint32_t old = f.selectobject(mem, bmp);
    EXPECT_NE(old, 0u);
    EXPECT_EQ(f.bitblt(mem, 0, 0, 40, 20, wdc, 0, 0, gdi::SRCCOPY), 1);
    EXPECT_EQ(gdi::GetPixel(mem, 5, 5), gdi::rgb(255, 0, 0)) << "the panel's red";
    EXPECT_EQ(gdi::GetPixel(mem, 45, 5), 0u) << "beyond the copy the bitmap is as made";
    // A 10 x 5 piece of the panel is stretched over the lower half of the bitmap, with its colours
    // inverted: red (255, 0, 0) becomes (0, 255, 255). Pixel (79, 39) is the last one of that
    // half, so the stretch has to reach its far corner.
    EXPECT_TRUE(f.stretchblt(mem, 0, 20, 80, 20, wdc, 0, 0, 10, 5, gdi::NOTSRCCOPY));
    EXPECT_EQ(gdi::GetPixel(mem, 79, 39), gdi::rgb(0, 255, 255));
    EXPECT_EQ(f.releasedc(panel, wdc), 1);
    EXPECT_EQ(f.releasedc(panel, wdc), 0) << "given back once";

    // The system's icon and one read from a file.
    const std::int32_t hand = f.loadicona(0, gdi::IDI_HAND);
    ASSERT_NE(hand, 0);
    EXPECT_EQ(f.loadicona(0, 4711), 0);
    // Wipes the earlier copies, so that a pixel the icon does not cover is known to be white.
    gdi::PatBlt(mem, 0, 0, 80, 40, gdi::WHITENESS);
    EXPECT_TRUE(f.drawicon(std::int32_t(mem), 0, 0, hand));
    QImage blue(16, 16, QImage::Format_ARGB32);
    blue.fill(QColor(0, 0, 255));
    const QString ico = dir.filePath(QStringLiteral("blue.ico"));
    ASSERT_TRUE(blue.save(ico, "ICO"));
    // The file holds a 16 x 16 picture and 8 x 8 is asked for, so loading has to scale it.
    const std::uint32_t icon = f.loadimagea(0, ico, gdi::IMAGE_ICON, 8, 8, gdi::LR_LOADFROMFILE);
    ASSERT_NE(icon, 0u);
    EXPECT_EQ(f.loadimagea(0, dir.filePath(QStringLiteral("none.ico")), gdi::IMAGE_ICON, 8, 8, gdi::LR_LOADFROMFILE), 0u);
    // Width and height 0 mean the icon's own size. Drawn at (50, 10) with 8 x 8 pixels it covers
    // 50 to 57 across and 10 to 17 down, so (57, 17) is its last blue pixel and (58, 18) lies just
    // outside.
    EXPECT_TRUE(f.drawiconex(std::int32_t(mem), 50, 10, std::int32_t(icon), 0, 0, 0, 0, gdi::DI_NORMAL));
    EXPECT_EQ(gdi::GetPixel(mem, 57, 17), gdi::rgb(0, 0, 255));
    EXPECT_EQ(gdi::GetPixel(mem, 58, 18), gdi::rgb(255, 255, 255)) << "drawn at its own 8 x 8";
    EXPECT_FALSE(f.drawicon(std::int32_t(mem), 0, 0, 12345));

    // Order matters: the bitmap leaves the context first, then it is deleted, and the context goes
    // last.
    f.selectobject(mem, old);
    EXPECT_TRUE(f.deleteobject(bmp));
    EXPECT_TRUE(f.deleteobject(icon));
    EXPECT_FALSE(f.deleteobject(bmp));
    gdi::DeleteDC(mem);
}

TEST_F(ExternalCalls, KeysThePointerAndWindowAttributes)
{
    // keybd_event() takes no target window, so the typed keys go to whatever has the focus.
    form->edit->setFocus();
    QApplication::processEvents();
    // Keys as the keyboard gives them: a, then Shift+B.
    f.keybd_event('A', 0, 0, 0);
    f.keybd_event('A', 0, win::KEYEVENTF_KEYUP, 0);
    f.keybd_event(rt::Key::Shift, 0, 0, 0);
    f.keybd_event('B', 0, 0, 0);
    EXPECT_LT(f.getkeystate(rt::Key::Shift), 0) << "held down";
    f.keybd_event('B', 0, win::KEYEVENTF_KEYUP, 0);
    f.keybd_event(rt::Key::Shift, 0, win::KEYEVENTF_KEYUP, 0);
    EXPECT_EQ(form->edit->text(), QStringLiteral("aB"));
    EXPECT_EQ(f.getkeystate(rt::Key::Shift), 0);
    // This press comes through Qt's events and not through keybd_event(), and the key state has to
    // follow it as well.
    QTest::keyPress(form->edit, Qt::Key_Control);
    EXPECT_LT(f.getkeystate(rt::Key::Control), 0);
    QTest::keyRelease(form->edit, Qt::Key_Control);
    EXPECT_EQ(f.getkeystate(rt::Key::Control), 0);

    EXPECT_EQ(f.setcursorpos(100, 120), 1);
    EXPECT_EQ(QCursor::pos(), QPoint(100, 120));

    // Disabled through its style, the field takes no typing.
    const auto edit = std::uint32_t(win::handleOf(form->edit));
    const std::int32_t style = f.getwindowlong(std::int32_t(edit), std::int16_t(win::GWL_STYLE));
    EXPECT_TRUE(std::uint32_t(style) & win::WS_VISIBLE);
    // The call returns the style as it was before, so the result is compared with the value read
    // above and not with the new one.
    EXPECT_EQ(f.setwindowlonga(edit, std::int16_t(win::GWL_STYLE), std::int32_t(std::uint32_t(style) | win::WS_DISABLED)),
              std::uint32_t(style));
    EXPECT_FALSE(form->edit->isEnabled());
    QTest::keyClicks(form->edit, QStringLiteral("x"));
    EXPECT_EQ(form->edit->text(), QStringLiteral("aB"));
    // Writing back the saved style drops the disabled bit. The c typed next shows that the field
    // works again, and that the earlier x was refused and not just delayed.
    f.setwindowlonga(edit, std::int16_t(win::GWL_STYLE), style);
    QTest::keyClicks(form->edit, QStringLiteral("c"));
    EXPECT_EQ(form->edit->text(), QStringLiteral("aBc"));
    EXPECT_EQ(f.setwindowlonga(edit, std::int16_t(win::GWL_ID), 1001), 0u);
    EXPECT_EQ(f.getwindowlong(std::int32_t(edit), std::int16_t(win::GWL_ID)), 1001);
    EXPECT_EQ(f.getwindowlong(0x7FFFFFF0, std::int16_t(win::GWL_ID)), 0);
    // A result of 0 is also what an id that was not set gives, as the first write above shows; the
    // last error tells a bad handle from that.
    EXPECT_EQ(f.getlasterror(), 1400);

    // The form's children by class and title.
    const auto client = std::uint32_t(win::handleOf(form));
    QString cls = QStringLiteral("QPushButton"), title = QStringLiteral("确定");
    EXPECT_EQ(f.findwindowex(client, 0, cls, title), std::uint32_t(win::handleOf(form->ok)));
    QString anyTitle;
    // Written in small letters on purpose of the check: class names match without regard to case.
    cls = QStringLiteral("qlineedit");
    EXPECT_EQ(f.findwindowex(client, 0, cls, anyTitle), edit);
    // The second argument is the child after which the search starts; the form has a single text
    // field, so nothing is left to find.
    EXPECT_EQ(f.findwindowex(client, edit, cls, anyTitle), 0u) << "no other field follows";
    QString formClass = QStringLiteral("w_calls_form"), formTitle = QStringLiteral("外部调用");
    EXPECT_EQ(f.findwindowex(0, 0, formClass, formTitle), std::uint32_t(win::handleOf(form->widget())));

    // The capture goes to the field and back.
    EXPECT_EQ(f.setcapture(std::int32_t(edit)), 0);
    EXPECT_EQ(gdi::GetCapture(), edit);
    EXPECT_TRUE(f.releasecapture());
    EXPECT_EQ(gdi::GetCapture(), 0u);
}

// Lengths count bytes of a double-byte text, with two for a Chinese character and one for a Latin
// one: 文件(&F) makes 2 * 2 + 4 = 8, and 导出Excel makes 2 * 2 + 5 = 9. Positions count from 0.
TEST_F(ExternalCalls, MenuTextsByHandle)
{
    auto* bar = rt::Create<rt::Menu>(form, QStringLiteral("m_bar"));
    auto* file = new rt::MenuItem(bar, QStringLiteral("m_file"), QStringLiteral("文件(&F)"));
    new rt::MenuItem(file, QStringLiteral("m_export"), QStringLiteral("导出Excel"));
    form->ChangeMenu(bar);
    const gdi::Handle hmenu = gdi::GetMenu(gdi::Handle(win::handleOf(form)));
    ASSERT_NE(hmenu, 0u);
    QString text;
    EXPECT_EQ(f.getmenustringa(hmenu, 0, text, 40, gdi::MF_BYPOSITION), 8u);
    EXPECT_EQ(text, QStringLiteral("文件(&F)"));
    const gdi::Handle sub = gdi::GetSubMenu(hmenu, 0);
    // Of the 5 bytes offered one goes to the closing zero, which leaves 4, enough for 导出 and
    // nothing of Excel.
    EXPECT_EQ(f.getmenustringa(sub, 0, text, 5, gdi::MF_BYPOSITION), 4u) << "two characters, four bytes";
    EXPECT_EQ(text, QStringLiteral("导出"));
    EXPECT_EQ(f.getmenustringa(sub, 0, text, 0, gdi::MF_BYPOSITION), 9u) << "the length alone";
    EXPECT_EQ(f.getmenustringa(sub, 5, text, 40, gdi::MF_BYPOSITION), 0u);
}

TEST_F(ExternalCalls, FilesProgramsAndAddressesAreOpenedThroughTheHooks)
{
    QStringList opened, started;
    bool openerAnswers = true;
    // The hooks note what would be started or opened and launch nothing. They hold the lists and
    // the flag by reference, so the loop can clear the lists and a later step can change the
    // answer without setting the hooks again.
    f.setShellHooks(
        [&started](const QString& program, const QStringList& args, const QString& folder) {
            started << program + u'|' + args.join(u',') + u'|' + folder;
            return true;
        },
        [&opened, &openerAnswers](const QString& what) {
            opened << what;
            return openerAnswers;
        });
    QFile doc(dir.filePath(QStringLiteral("报表.txt")));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    QFile script(dir.filePath(QStringLiteral("run.sh")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n");
    script.close();
    // The owner's execute bit sets this file apart from the text document: it is expected at the
    // program hook, the document at the opener.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    const QString folder = dir.path();
    // An empty opened or started means that the hook must not have been called at all for that
    // case.
    struct Case {
        const char* what;
        QString verb, file, params, folder;
        std::int32_t result;
        QString opened, started;
    };
    // Results above 32 mean success, as with the Windows call; the others are error codes. A
    // relative name is looked up in the given folder. In the parameters the quotes hold 甲 乙
    // together as one argument and are themselves removed, so the hook receives two arguments.
    const std::vector<Case> cases = {
        {"a document in its folder", QStringLiteral("open"), QStringLiteral("报表.txt"), {}, folder, 42,
         QDir(folder).filePath(QStringLiteral("报表.txt")), {}},
        {"a program with its parameters", {}, QStringLiteral("run.sh"), QStringLiteral("-x \"甲 乙\""), folder, 42, {},
         QDir(folder).filePath(QStringLiteral("run.sh")) + QStringLiteral("|-x,甲 乙|") + folder},
        {"an address", QStringLiteral("open"), QStringLiteral("https://example.com/运单"), {}, {}, 42,
         QStringLiteral("https://example.com/运单"), {}},
        {"a file that is not there", QStringLiteral("open"), QStringLiteral("无.txt"), {}, folder, 2, {}, {}},
        {"a folder that is not there", QStringLiteral("open"), QStringLiteral("报表.txt"), {},
         folder + QStringLiteral("/无"), 3, {}, {}},
        {"no file", QStringLiteral("open"), {}, {}, {}, 2, {}, {}},
        {"printing, which no program here offers", QStringLiteral("print"), QStringLiteral("报表.txt"), {}, folder, 31,
         {}, {}},
    };
    for (const Case& c : cases) {
        opened.clear();
        started.clear();
        EXPECT_EQ(f.shellexecutea(0, c.verb, c.file, c.params, c.folder, 1), c.result) << c.what;
        EXPECT_EQ(opened, c.opened.isEmpty() ? QStringList{} : QStringList{c.opened}) << c.what;
        EXPECT_EQ(started, c.started.isEmpty() ? QStringList{} : QStringList{c.started}) << c.what;
    }
    openerAnswers = false;
    // The file exists and the opener is reached, but it answers false; the caller sees the same 31
    // as for a verb that is not offered.
    EXPECT_EQ(f.shellexecutea(0, QStringLiteral("open"), QStringLiteral("报表.txt"), {}, folder, 1), 31)
        << "no program for the type";
}

TEST_F(ExternalCalls, SoundsMediaCommandsFileTimesAndPinyin)
{
    QStringList played;
    // Notes the bare file name with + when the caller waits for the end of the sound and - when it
    // does not. It does not open the file, so the four bytes written below will do as a sound.
    f.setSoundPlayer([&played](const QString& file, bool wait) {
        played << QFileInfo(file).fileName() + (wait ? u'+' : u'-');
        return true;
    });
    QFile wav(dir.filePath(QStringLiteral("ding.wav")));
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    wav.write("RIFF");
    wav.close();
    EXPECT_TRUE(f.sndplaysounda(wav.fileName(), 0x1));
    EXPECT_TRUE(f.sndplaysounda(wav.fileName(), 0));
    EXPECT_FALSE(f.sndplaysounda(dir.filePath(QStringLiteral("none.wav")), 0x1));
    EXPECT_FALSE(f.sndplaysounda(QStringLiteral("SystemAsterisk"), 0x1));
    EXPECT_TRUE(f.sndplaysounda(QString(), 0));
    // Five calls leave three entries: the missing file and the system sound's name fail before the
    // player is reached. The call without a name does reach it, and is passed on as not waiting
    // although its flags are 0.
    EXPECT_EQ(played, (QStringList{QStringLiteral("ding.wav-"), QStringLiteral("ding.wav+"), QStringLiteral("-")}));

    EXPECT_EQ(f.mciexecute(QStringLiteral("play ding.wav")), 0);
    QString answer = QStringLiteral("untouched");
    EXPECT_EQ(f.mcisendstringa(QStringLiteral("status cdaudio mode"), answer, 64, 0), 261);
    EXPECT_EQ(answer, QStringLiteral("untouched"));
    EXPECT_EQ(f.getfreeresources(0), 0);

    // The times of a file opened by handle, against the file system's.
    QString name = dir.filePath(QStringLiteral("times.txt"));
    const std::int32_t h = f.createfilea(name, nvo_external_func::generic_write, 0, 0,
                                         nvo_external_func::create_always, 0, 0);
    ASSERT_NE(h, -1);
    std::uint32_t written = 0;
    base::retail_s_overlapped ov;
    // The count is in bytes: two Chinese characters at two bytes each.
    f.writefile(std::uint32_t(h), QStringLiteral("运单"), 4, written, ov);
    base::s_filetime created, accessed, modified;
    EXPECT_EQ(f.getfiletime(h, created, accessed, modified), 1);
    const auto toDateTime = [](const base::s_filetime& t) {
        // A file time counts steps of 100 nanoseconds from the year 1601. Dividing by 10000 gives
        // milliseconds, and the constant is the distance to 1970: 116444736000000000 becomes
        // 11644473600000 and then 0, the start of 1970 in UTC. The high half is widened before the
        // shift, since shifting a 32-bit value by 32 is undefined.
        const std::uint64_t v = std::uint64_t(t.dwhighdatetime) << 32 | t.dwlowdatetime;
        return QDateTime::fromMSecsSinceEpoch(qint64(v / 10000) - 11644473600000LL);
    };
    const QDateTime lastWrite = QFileInfo(name).lastModified();
    // The division above cuts off fractions of a millisecond, hence the tolerance of 1.
    EXPECT_LE(std::abs(toDateTime(modified).msecsTo(lastWrite)), 1) << toDateTime(modified).toString().toStdString();
    EXPECT_LE(toDateTime(created), QDateTime::currentDateTime().addSecs(1));
    EXPECT_GE(toDateTime(created), QDateTime::currentDateTime().addSecs(-60));
    f.closehandle(h);
    EXPECT_EQ(f.getfiletime(h, created, accessed, modified), 0);
    EXPECT_EQ(f.getlasterror(), 6);

    QString han = QStringLiteral("车辆档案A"), r(10, QLatin1Char(' '));
    // Four characters give their pinyin initials and the letter A is made small, so 5 is the
    // length of cldaa. The buffer of 10 blanks comes back cut to that length.
    EXPECT_EQ(f.wyquerypy(han, r), 5);
    EXPECT_EQ(r, QStringLiteral("cldaa"));
    QString small = QStringLiteral("ab");
    // Two places cannot hold five letters: the call reports -1 and leaves the buffer as it was,
    // without a partial result.
    EXPECT_EQ(f.wyquerypy(han, small), -1);
    EXPECT_EQ(small, QStringLiteral("ab"));
}

} // namespace
