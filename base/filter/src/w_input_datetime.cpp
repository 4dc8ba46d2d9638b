// The settlement-date dialog w_input_datetime.
#include "base/filter/w_input_datetime.h"

#include "runtime/ui/registry.h"

namespace base {

// Asks for a date and returns it to the opener as text. The prompt arrives as the string parameter
// of the message at open and replaces the label set here. The OK button, which is the default,
// closes with the chosen day, while cancel closes without handing back a value.
w_input_datetime::w_input_datetime() : w_response(QStringLiteral("w_input_datetime"))
{
    Resize(1051, 356);
    setTitleBar(false);
    setTitle(QStringLiteral(""));
    setControlMenu(false);

    st_1 = new rt::StaticText(this, QStringLiteral("st_1"));
    st_1->setText(QStringLiteral("请录入结算日期:"));
    st_1->Move(37, 76);
    st_1->Resize(439, 64);
    st_1->setAlignment(rt::Alignment::Center);
    st_1->setFont(QStringLiteral("宋体"), -9, 400);
    st_1->setTextColor(33554432);
    st_1->setBackColor(67108864);
    st_1->setTabOrder(0);

    uo_1 = new uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_1->Move(494, 64);
    uo_1->Resize(494, 88);
    uo_1->setTabOrder(10);

    cb_2 = new u_command(this, QStringLiteral("cb_2"));
    cb_2->setText(QStringLiteral("确定(Enter)"));
    cb_2->Move(160, 212);
    cb_2->Resize(340, 100);
    cb_2->setTabOrder(20);
    cb_2->setDefault(true);

    cb_1 = new u_command(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("取消(Esc)"));
    cb_1->Move(549, 212);
    cb_1->Resize(340, 100);
    cb_1->setTabOrder(30);

    on(QStringLiteral("open"), [this] { st_1->setText(rt::message().StringParm); });
    cb_2->on(QStringLiteral("clicked"), [this] {
        // The time of day is dropped, so 2026-01-31 08:30 returns 2026-01-31. An invalid entry
        // still closes the dialog but returns a null string, which the caller has to test for.
        const QDateTime picked = uo_1->of_getdatetime();
        const QString ls_date = picked.isValid() ? picked.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
        rt::CloseWithReturn(this, ls_date);
    });
    cb_1->on(QStringLiteral("clicked"), [this] { rt::Close(this); });
}

} // namespace base
