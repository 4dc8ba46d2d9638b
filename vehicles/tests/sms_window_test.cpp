// The text-message window as the dispatcher uses it: the consignee's number
// and the notice come in, the clerk checks or changes them, and 发送 puts
// one message per number into the outgoing queue, or says what is wrong and
// keeps everything typed.
#include "dispatch_fixture.h"

#include "vehicles/dispatch/w_sms_main_shf.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using vehicles::w_sms_main_shf;

namespace {

// Fixture that gives each test a queue table, a known user and a known notice. A test passes run()
// the number and a lambda that plays the clerk, then reads the outcome through queued() and the
// recorded messages.
class SmsWindow : public DispatchTest {
protected:
    void SetUp() override
    {
        DispatchTest::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("dispatch"), 2, QStringLiteral(":/vehicles/schema/dispatch_002_sms.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        rt::WindowRegistry::registerClass<w_sms_main_shf>(QStringLiteral("w_sms_main_shf"));
        // The user id and the notice are globals, so TearDown() has to undo both or they would
        // leak into the next test. The id set here is expected in the human column of each queued
        // row.
        savedUser = gs_userid;
        gs_userid = QStringLiteral("调度员");
        // The notice reaches the window through this global, while the window's parameter carries
        // just the phone number.
        vehicles::is_调度短信内容 = QStringLiteral("孝感建材刘经理您好，您的货物已发车");
    }
    void TearDown() override
    {
        gs_userid = savedUser;
        vehicles::is_调度短信内容.clear();
        DispatchTest::TearDown();
    }
    // Opens the window with the number; `clerk` works it while it is open.
    void run(const QString& phone, const std::function<void(w_sms_main_shf&)>& clerk)
    {
        // Proves the lambda really ran. Without it, a window that never opened would skip the
        // clerk's checks unnoticed.
        bool ran = false;
        // The hook must be set before OpenWithParm, because the window is worked and closed inside
        // that call. For the same reason the lambda may capture locals by reference.
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* s = qobject_cast<w_sms_main_shf*>(&w);
            ASSERT_NE(s, nullptr);
            ran = true;
            clerk(*s);
        });
        EXPECT_EQ(rt::OpenWithParm(QStringLiteral("w_sms_main_shf"), rt::Parm(phone)), 1);
        EXPECT_TRUE(ran);
    }
    static void replaceText(QLineEdit* e, const QString& text)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        // The explicit Delete matters when the new text is empty: typing nothing over a selection
        // would leave the old number standing.
        QTest::keyClick(e, Qt::Key_Delete);
        typeInto(e, text);
    }
    static void click(base::u_command* b)
    {
        QTest::mouseClick(b->widget(), Qt::LeftButton);
        flush();
    }
    static QStringList queued()
    {
        // Each row becomes one string, phone|content|state|human, in xh order. If the cursor
        // cannot open, the placeholder entry makes even the tests that expect an empty queue fail.
        QStringList out;
        rt::Cursor c = rt::sqlca.DeclareCursor(
            QStringLiteral("SELECT phone, content, state, human FROM kivu_sms_outbox ORDER BY xh"));
        if (c.Open({}) != 0)
            return {QStringLiteral("(no queue)")};
        QString phone, content, state, human;
        while (c.Fetch({rt::Into(phone), rt::Into(content), rt::Into(state), rt::Into(human)}) == 0)
            out << phone + QLatin1Char('|') + content + QLatin1Char('|') + state + QLatin1Char('|') + human;
        c.Close();
        return out;
    }
    QString savedUser;
};

TEST_F(SmsWindow, ShowsTheNumberAndNoticeAndQueuesOneMessagePerNumber)
{
    bool closed = false;
    run(QStringLiteral("13900000001"), [&](w_sms_main_shf& s) {
        EXPECT_EQ(s.title(), QStringLiteral("发送短信"));
        EXPECT_EQ(s.sle_phone->text(), QStringLiteral("13900000001"));
        EXPECT_EQ(s.mle_text->text(), QStringLiteral("孝感建材刘经理您好，您的货物已发车"));
        // Punctuation counts too: the notice has 16 Chinese characters and one full-width comma,
        // so 17, and the full stop typed below makes 18.
        EXPECT_EQ(s.st_count->text(), QStringLiteral("共17字"));
        // SMS_SHOTS=folder keeps a picture of the window.
        if (const QString folder = qEnvironmentVariable("SMS_SHOTS"); !folder.isEmpty())
            s.widget()->window()->grab().save(folder + QStringLiteral("/sms_window.png"));
        // A second number, the same one again, and a word at the end.
        QLineEdit* phone = s.sle_phone->lineEdit();
        QTest::mouseClick(phone, Qt::LeftButton);
        QTest::keyClick(phone, Qt::Key_End);
        // The field now holds three entries, split by a full-width comma and by a semicolon with a
        // blank. The repeated 13900000001 is dropped, so two rows are queued, in the order the
        // numbers first appear.
        typeInto(phone, QStringLiteral("，13700000002; 13900000001"));
        QPlainTextEdit* text = s.mle_text->editor();
        QTest::mouseClick(text->viewport(), Qt::LeftButton);
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        typeInto(text, QStringLiteral("。"));
        EXPECT_EQ(s.st_count->text(), QStringLiteral("共18字"));
        click(s.cb_send);
        // Read straight after the click, while the lambda still runs, so that it shows 发送 itself
        // closed the window.
        closed = !s.isOpen();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("短信已放入发送队列，共2个号码，将由短信网关发出。"));
    EXPECT_EQ(queued(), (QStringList{QStringLiteral("13900000001|孝感建材刘经理您好，您的货物已发车。|待发送|调度员"),
                                     QStringLiteral("13700000002|孝感建材刘经理您好，您的货物已发车。|待发送|调度员")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_sms_outbox WHERE created IS NULL")), 0);
}

TEST_F(SmsWindow, RefusesWhatCannotBeSentAndKeepsWhatWasTyped)
{
    struct Case {
        const char* phone;
        const char* text;
        const char* message;
    };
    // Separators and blanks alone count as no number, and a text of blanks as no text. With
    // several numbers the message names the bad one: 13900000001 passes and 027-8888888 is quoted.
    const Case cases[] = {
        {"", "货已发出", "请输入接收短信的手机号码!"},
        {" ，; ", "货已发出", "请输入接收短信的手机号码!"},
        {"1390000000", "货已发出", "手机号码“1390000000”不正确，请输入11位手机号码!"},
        {"13900000001,027-8888888", "货已发出", "手机号码“027-8888888”不正确，请输入11位手机号码!"},
        {"13900000001", "   ", "请输入短信内容!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        rt::testing::clearMessages();
        bool stayed = false;
        QString keptPhone, keptText;
        run(QStringLiteral("13900000001"), [&](w_sms_main_shf& s) {
            replaceText(s.sle_phone->lineEdit(), QString::fromUtf8(c.phone));
            QPlainTextEdit* text = s.mle_text->editor();
            QTest::mouseClick(text->viewport(), Qt::LeftButton);
            text->selectAll();
            QTest::keyClick(text, Qt::Key_Delete);
            typeInto(text, QString::fromUtf8(c.text));
            click(s.cb_send);
            // The state and both texts are taken before 关闭 is clicked, since they must show what
            // the refusal left behind.
            stayed = s.isOpen();
            keptPhone = s.sle_phone->text();
            keptText = s.mle_text->text();
            click(s.cb_close);
        });
        // Counted after the window was closed as well, so closing it with unsent text must not
        // bring up a second message.
        ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
        EXPECT_EQ(rt::testing::lastMessage().text, QString::fromUtf8(c.message));
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("提示"));
        EXPECT_TRUE(stayed);
        EXPECT_EQ(keptPhone, QString::fromUtf8(c.phone));
        EXPECT_EQ(keptText, QString::fromUtf8(c.text));
    }
    // Also covers the mixed case: one bad number keeps the valid 13900000001 out of the queue too.
    EXPECT_TRUE(queued().isEmpty());
}

// A queue the database refuses: nothing half-written, the window stays.
TEST_F(SmsWindow, AFailedQueueWritesNothingAndSaysWhy)
{
    // Only the second number is refused. In SQLite, RAISE(ABORT) undoes just the failing
    // statement, so a row already inserted for 13900000001 would stay unless the sending is rolled
    // back as a whole.
    exec(QStringLiteral("CREATE TRIGGER sms_refuse BEFORE INSERT ON kivu_sms_outbox WHEN NEW.phone = '13700000002' "
                        "BEGIN SELECT RAISE(ABORT, 'queue full'); END"));
    bool stayed = false;
    run(QStringLiteral("13900000001,13700000002"), [&](w_sms_main_shf& s) {
        click(s.cb_send);
        stayed = s.isOpen();
        // The failed sending leaves the window open, so the clerk has to close it before run() can
        // return.
        click(s.cb_close);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    EXPECT_TRUE(rt::testing::lastMessage().text.startsWith(QStringLiteral("短信未能放入发送队列:")))
        << rt::testing::lastMessage().text.toStdString();
    EXPECT_TRUE(rt::testing::lastMessage().text.endsWith(QStringLiteral("数据库操作失败，请与系统管理员联系。")));
    EXPECT_TRUE(queued().isEmpty());
}

} // namespace
