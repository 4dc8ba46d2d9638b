#pragma once
// The text-message window "发送短信". The dispatch plan form opens it with
// the consignee's telephone number as its text parameter once the notice
// stands in is_调度短信内容; the window shows both for the clerk to check
// and change.
//
// 发送 checks the numbers (one or more mobile numbers of 11 digits, divided
// by commas, semicolons or blanks) and the text, then puts one message per
// number into the outgoing queue kivu_sms_outbox (state 待发送, the
// operator and the server time) in one transaction, and closes. The
// message gateway takes the queue up from there; this window never talks
// to it. A refused or failed send keeps the window and everything typed.
#include "base/u_command.h"
#include "base/w_master.h"

#include <QStringList>

namespace rt {
class MultiLineEdit;
class SingleLineEdit;
class StaticText;
}

namespace vehicles {

class w_sms_main_shf : public base::w_response {
    Q_OBJECT
public:
    w_sms_main_shf();

    rt::StaticText* st_1 = nullptr;        // "接收号码"
    rt::SingleLineEdit* sle_phone = nullptr;
    rt::StaticText* st_2 = nullptr;        // "短信内容"
    rt::MultiLineEdit* mle_text = nullptr;
    rt::StaticText* st_count = nullptr;    // "共N字"
    base::u_command* cb_send = nullptr;    // "发送(&S)"
    base::u_command* cb_close = nullptr;   // "关闭(&C)"

    // The numbers of the phone field, in order and each once; the first
    // number that is not a mobile number in *bad.
    static QStringList phoneNumbers(const QString& text, QString* bad = nullptr);

    // Checks and queues the message: 1 queued (the window closes), 0
    // refused or failed with the reason shown.
    int wf_send();

private:
    void showCount();
};

} // namespace vehicles
