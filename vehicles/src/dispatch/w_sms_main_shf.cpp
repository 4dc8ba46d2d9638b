/*
 * Lets the user check phone numbers and a text, then puts one message per number into the
 * kivu_sms_outbox table. Nothing is sent from here: the rows are stored with the state 待发送. The
 * opener passes the numbers as the message string, and is_调度短信内容 must be filled before the open
 * event, which copies both into the fields. wf_send validates everything first and then writes all
 * rows in one transaction.
 */
#include "vehicles/dispatch/w_sms_main_shf.h"

#include "vehicles/dispatch/dispatch.h"

#include "base/globals.h"
#include "base/n_func.h"

#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <QPlainTextEdit>
#include <QRegularExpression>

namespace vehicles {

namespace {
const QString kTitle = QStringLiteral("提示");
constexpr int kTextBytes = 1000;   // the queue's content column
} // namespace

w_sms_main_shf::w_sms_main_shf() : base::w_response(QStringLiteral("w_sms_main_shf"))
{
    setTitle(QStringLiteral("发送短信"));
    setIcon(QStringLiteral("AppIcon!"));
    setBackColor(67108864);
    Resize(2000, 1180);

    st_1 = new rt::StaticText(this, QStringLiteral("st_1"));
    st_1->setText(QStringLiteral("接收号码"));
    st_1->setBackColor(67108864);
    st_1->Move(37, 56);
    st_1->Resize(280, 64);
    sle_phone = new rt::SingleLineEdit(this, QStringLiteral("sle_phone"));
    sle_phone->Move(330, 40);
    sle_phone->Resize(1620, 92);
    sle_phone->setLimit(200);
    sle_phone->setTabOrder(10);

    st_2 = new rt::StaticText(this, QStringLiteral("st_2"));
    st_2->setText(QStringLiteral("短信内容"));
    st_2->setBackColor(67108864);
    st_2->Move(37, 176);
    st_2->Resize(280, 64);
    mle_text = new rt::MultiLineEdit(this, QStringLiteral("mle_text"));
    mle_text->Move(330, 164);
    mle_text->Resize(1620, 700);
    mle_text->setLimit(kTextBytes);
    mle_text->setTabOrder(20);
    st_count = new rt::StaticText(this, QStringLiteral("st_count"));
    st_count->setBackColor(67108864);
    st_count->Move(330, 890);
    st_count->Resize(700, 64);

    cb_send = new base::u_command(this, QStringLiteral("cb_send"));
    cb_send->setText(QStringLiteral("发送(&S)"));
    cb_send->Move(1270, 980);
    cb_send->Resize(320, 100);
    cb_send->setTabOrder(30);
    cb_close = new base::u_command(this, QStringLiteral("cb_close"));
    cb_close->setText(QStringLiteral("关闭(&C)"));
    cb_close->Move(1630, 980);
    cb_close->Resize(320, 100);
    cb_close->setTabOrder(40);

    // Without an editor widget the count is set by the open event and does not follow the typing.
    if (QPlainTextEdit* e = mle_text->editor()) {
        // A message is read as one flowing text: lines wrap at the edge.
        e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(e, &QPlainTextEdit::textChanged, this, [this] { showCount(); });
    }
    on(QStringLiteral("open"), [this] {
        sle_phone->setText(rt::message().StringParm.trimmed());
        mle_text->setText(is_调度短信内容);
        showCount();
    });
    cb_send->on(QStringLiteral("clicked"), [this] { wf_send(); });
    cb_close->on(QStringLiteral("clicked"), [this] { rt::Close(this); });
}

void w_sms_main_shf::showCount()
{
    // size() counts UTF-16 units, blanks and line breaks included: 你好 shows as 共2字, while a
    // character outside the basic plane, such as an emoji, counts as 2.
    st_count->setText(QStringLiteral("共%1字").arg(mle_text->text().size()));
}

// Splits at commas, semicolons, 、 and white space. "13800000000，123;13800000000" gives one number
// in the list and "123" in bad. Because blanks divide, a number written in groups of digits is
// refused too.
QStringList w_sms_main_shf::phoneNumbers(const QString& text, QString* bad)
{
    static const QRegularExpression divider(QStringLiteral("[,，;；、\\s]+"));
    static const QRegularExpression mobile(QStringLiteral("^1\\d{10}$"));
    QStringList out;
    for (const QString& part : text.split(divider, Qt::SkipEmptyParts)) {
        if (!mobile.match(part).hasMatch()) {
            // Keeps the first wrong part. A null string means none was found yet, so the caller
            // must pass a fresh QString; the parts themselves are never empty.
            if (bad && bad->isNull())
                *bad = part;
            continue;
        }
        // A repeated number is taken once, so it gets one queue row.
        if (!out.contains(part))
            out << part;
    }
    return out;
}

// Returns 1 with the window closed when the messages are queued, otherwise 0 with the window left
// open and the input kept.
int w_sms_main_shf::wf_send()
{
    QString bad;
    const QStringList numbers = phoneNumbers(sle_phone->text(), &bad);
    if (!bad.isNull()) {
        rt::MessageBox(kTitle, QStringLiteral("手机号码“%1”不正确，请输入11位手机号码!").arg(bad),
                       rt::Icon::Exclamation);
        sle_phone->SetFocus();
        return 0;
    }
    if (numbers.isEmpty()) {
        rt::MessageBox(kTitle, QStringLiteral("请输入接收短信的手机号码!"), rt::Icon::Exclamation);
        sle_phone->SetFocus();
        return 0;
    }
    const QString text = mle_text->text().trimmed();
    if (text.isEmpty()) {
        rt::MessageBox(kTitle, QStringLiteral("请输入短信内容!"), rt::Icon::Exclamation);
        mle_text->SetFocus();
        return 0;
    }
    // A missing gfunc, an invalid time or a year up to 1900 counts as no server time. The one
    // value is used for all rows.
    const QDateTime now = gfunc ? gfunc->f_get_sysdatetime() : QDateTime();
    if (!now.isValid() || now.date().year() <= 1900) {
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("取不到服务器时间，短信未能放入发送队列!"),
                       rt::Icon::StopSign);
        return 0;
    }
    bool queued = true;
    for (const QString& number : numbers)
        if (rt::sqlca.Execute(QStringLiteral("INSERT INTO kivu_sms_outbox (phone, content, state, human, created) "
                                             "VALUES (:as_phone, :as_text, '待发送', :as_human, :adt_now)"),
                              {rt::Value(number), rt::Value(text), rt::Value(gs_userid), rt::Value(now)}) != 0) {
            // With three numbers and a failure at the second, the third is not tried and the
            // Rollback below removes the first.
            queued = false;
            break;
        }
    if (!queued || rt::sqlca.Commit() != 0) {
        // Taken before Rollback, so that it describes the statement that failed.
        const QString failure = rt::sql::writeFailedText(rt::sqlca);
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("短信未能放入发送队列:\n") + failure, rt::Icon::StopSign);
        return 0;
    }
    rt::MessageBox(kTitle, QStringLiteral("短信已放入发送队列，共%1个号码，将由短信网关发出。").arg(numbers.size()));
    rt::Close(this);
    return 1;
}

} // namespace vehicles
