// The entry-window ancestor and its button, as forms of other registers
// build on them.
#include "entry_fixture.h"

#include "base/register/w_public_window.h"

#include <QPushButton>

using base::w_public_window;

namespace {

// A form that leaves cb_close to the ancestor and may refuse to close.
class w_plain_form : public w_public_window {
public:
    // A closequery result of 1 keeps the window open and 0 lets it close. The counter shows how
    // often the form was asked.
    w_plain_form() : w_public_window(QStringLiteral("w_plain_form"))
    {
        on(QStringLiteral("closequery"), [this]() -> long {
            ++asked;
            return refuse ? 1 : 0;
        });
        // The answer is set in the close event, so an answer received by the opener shows that
        // this event ran.
        on(QStringLiteral("close"), [this] {
            base::s_open answer;
            answer.unit = QStringLiteral("%");
            wf_setanswer(answer);
        });
    }
    // Static because the runtime creates the form from its registered name, so a test must choose
    // the behaviour before an instance exists.
    static inline bool refuse = false;
    static inline int asked = 0;
};

// A form whose cb_close closes with an answer of its own.
class w_answering_form : public w_public_window {
public:
    // Closes from its own click script and returns the request's userid as the answer, which shows
    // both that the request reached the form and that this script's answer won.
    w_answering_form() : w_public_window(QStringLiteral("w_answering_form"))
    {
        on(QStringLiteral("closequery"), [] { ++asked; });
        cb_close->on(QStringLiteral("clicked"), [this] {
            base::s_open answer;
            answer.unit = istr_open.userid;
            wf_closewith(answer);
        });
    }
    static inline int asked = 0;
};

class AncestorTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        // SetUp runs before each test while registrations outlast it, hence the test for names
        // already registered.
        for (const char* name : {"w_plain_form", "w_answering_form"})
            if (!rt::WindowRegistry::isRegistered(QString::fromUtf8(name))) {
                // registerClass needs its type at compile time, so the name selects a branch.
                // QByteArray makes the comparison one of text rather than of pointers.
                if (QByteArray(name) == "w_plain_form")
                    rt::WindowRegistry::registerClass<w_plain_form>(QString::fromUtf8(name));
                else
                    rt::WindowRegistry::registerClass<w_answering_form>(QString::fromUtf8(name));
            }
        // Static values survive from one test to the next, so a refusal or count left over would
        // distort the following test.
        w_plain_form::refuse = false;
        w_plain_form::asked = 0;
        w_answering_form::asked = 0;
    }
};

// Checks what a form gets from the ancestor alone: the request, the visible row of buttons, the
// hidden buttons and the standard events.
TEST_F(AncestorTest, ButtonsAndRequest)
{
    base::s_open req = request(QStringLiteral("MOD"), QStringLiteral("鄂A10001"));
    req.ywcode = QStringLiteral("WZ2403050001");
    runForm<w_plain_form>(QStringLiteral("w_plain_form"), req, [&](w_plain_form& f) {
        EXPECT_TRUE(f.isResponse());
        EXPECT_TRUE(f.ib_hasrequest);
        EXPECT_EQ(f.istr_open.ywcode, QStringLiteral("WZ2403050001"));
        // The opener's parameter stays in the message object.
        ASSERT_NE(rt::message().structure<base::s_open>(), nullptr);
        EXPECT_EQ(rt::message().structure<base::s_open>()->userid, QStringLiteral("鄂A10001"));

        const struct {
            base::uo_supperbutton* button;
            const char* caption;
            const char* picture;
        } first[] = {{f.cb_new, "新增(&N)", "New!"},        {f.cb_update, "保存(&U)", "save!"},
                     {f.cb_delete, "删除(&D)", "Notfound!"}, {f.cb_2, "打印(&P)", "print!"},
                     {f.cb_close, "关闭(&C)", "Close!"}};
        // Starting at -1 lets the first button stand at x 0; after that each must lie strictly to
        // the right of the one before.
        int lastX = -1;
        for (const auto& b : first) {
            EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
            EXPECT_EQ(b.button->pictureName(), QString::fromUtf8(b.picture));
            EXPECT_TRUE(b.button->visible());
            EXPECT_EQ(b.button->width(), 347);
            EXPECT_EQ(b.button->height(), 100);
            EXPECT_FALSE(b.button->button()->icon().isNull()) << b.picture;
            // In a row along the bottom edge, below the record.
            EXPECT_GT(b.button->x(), lastX);
            lastX = b.button->x();
            // The upper edge may touch the record's lower edge but not overlap it, and the lower
            // edge must stay inside the workspace.
            EXPECT_GE(b.button->y(), f.dw_master->y() + f.dw_master->height());
            EXPECT_LE(b.button->y() + b.button->height(), f.WorkSpaceHeight());
        }
        EXPECT_EQ(f.cb_update->button()->toolTip(), QStringLiteral("保存(U) (Ctrl+S)"));   // the tip names the key
        // These buttons exist on the ancestor but stay hidden until a form wants them, so they can
        // still be addressed, as the caption check below does.
        for (auto* b : {f.cb_add, f.cb_save, f.cb_del, f.cb_retrieve, f.cb_exit})
            EXPECT_FALSE(b->visible()) << b->name().toStdString();
        EXPECT_EQ(f.cb_retrieve->text(), QStringLiteral("刷新"));
        EXPECT_TRUE(f.hasEvent(QStringLiteral("ue_before_update")));
        // The plain form scripts neither event, so both must answer 0.
        EXPECT_EQ(f.TriggerEvent(QStringLiteral("ue_add")), 0);
        EXPECT_EQ(f.TriggerEvent(QStringLiteral("ue_after_add"), rt::Args{1L}), 0);
    });
}

// A click on cb_close closes the window once every script of the click has
// run, unless those scripts closed it or were asked and refused.
TEST_F(AncestorTest, CbCloseClosesWhatTheFormLeavesOpen)
{
    auto answer = runForm<w_plain_form>(QStringLiteral("w_plain_form"), request(QStringLiteral("ADD")), [&](w_plain_form& f) {
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_FALSE(f.isOpen());
    });
    // Exactly one question: the click's close must not ask closequery a second time.
    EXPECT_EQ(w_plain_form::asked, 1);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("%"));

    w_plain_form::refuse = true;
    w_plain_form::asked = 0;
    runForm<w_plain_form>(QStringLiteral("w_plain_form"), request(QStringLiteral("ADD")), [&](w_plain_form& f) {
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_TRUE(f.isOpen());
        // Counted while the form is still open, so that only the question raised by the click is
        // included.
        EXPECT_EQ(w_plain_form::asked, 1);
    });

    answer = runForm<w_answering_form>(QStringLiteral("w_answering_form"), request(QStringLiteral("MOD"), QStringLiteral("鄂F20004")),
                                       [&](w_answering_form& f) {
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_FALSE(f.isOpen());
    });
    // The form's own script has already closed the window, so the ancestor's handling of the click
    // must not ask again.
    EXPECT_EQ(w_answering_form::asked, 1);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("鄂F20004"));
}

// The runtime's filter is a comma list of caption and pattern pairs, while Qt wants entries joined
// by ";;". A caption that already ends in its pattern is not given it twice, the blank before the
// last "*.*" is dropped, and "*.jpg;*.png" becomes "(*.jpg *.png)".
TEST_F(AncestorTest, FileDialogFilters)
{
    const struct {
        const char* runtime;
        const char* qt;
    } cases[] = {
        {"jpg Files (*.jpg),*.jpg,bmp Files (*.bmp),*.bmp,All Files (*.*), *.*",
         "jpg Files (*.jpg);;bmp Files (*.bmp);;All Files (*.*)"},
        {"图片,*.jpg;*.png", "图片 (*.jpg *.png)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::qtOpenFilter(QString::fromUtf8(c.runtime)), QString::fromUtf8(c.qt)) << c.runtime;

    // Without a person to ask, the dialog answers a cancel and changes nothing.
    QString path = QStringLiteral("/tmp/old.jpg"), name = QStringLiteral("old.jpg");
    EXPECT_EQ(base::GetFileOpenName(QStringLiteral("请选择图片路径"), path, name, QStringLiteral("jpg"), QString()), 0);
    EXPECT_EQ(path, QStringLiteral("/tmp/old.jpg"));
    EXPECT_EQ(name, QStringLiteral("old.jpg"));
}

} // namespace

// The photo dialog answers none of the embedded database's own files:
// reading one as a picture would close a descriptor on it and drop the
// connection's locks.
TEST_F(AncestorTest, PhotoDialogRefusesTheDatabasesOwnFiles)
{
    // Without the embedded database there are no local files to protect, so the same three names
    // must then be accepted.
    const bool embedded = rt::sqlca.DBMS.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0;
    const QString db = embedded ? rt::sqlca.Database : QDir::temp().filePath(QStringLiteral("no-such.db"));
    // SQLite keeps its write-ahead log and shared memory index beside the database under these two
    // suffixes, so they belong to the open connection as well.
    for (const QString& chosen : {db, db + QStringLiteral("-wal"), db + QStringLiteral("-shm")}) {
        SCOPED_TRACE(chosen.toStdString());
        // Clears the messages of the previous round, so that each name has to produce its own
        // refusal.
        rt::testing::reset();
        base::setFileOpenChooser([&](const base::FileOpenRequest&) { return chosen; });
        QString path, name;
        const int rc = base::GetFileOpenName(QStringLiteral("请选择图片路径"), path, name, QStringLiteral("jpg"), QString());
        // The chooser holds a reference to the loop's variable and must be removed before that
        // goes out of scope.
        base::setFileOpenChooser({});
        if (!embedded) {
            EXPECT_EQ(rc, 1);   // an ordinary file on a server's workstation
            continue;
        }
        // A refusal looks like a cancel to the caller: 0 and an empty path, with the reason given
        // in the message.
        EXPECT_EQ(rc, 0);
        ASSERT_FALSE(rt::testing::shownMessages().empty());
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("这是本程序正在使用的数据库文件，不能打开，请另选文件。"));
        EXPECT_TRUE(path.isEmpty());
    }
}
