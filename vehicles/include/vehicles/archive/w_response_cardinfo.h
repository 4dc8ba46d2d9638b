#pragma once
// The card view "卡片信息": the fuel cards and road-toll cards of the
// fleet, each with its kind, vehicle, date of purchase and current balance,
// narrowed by part of a card number or a plate. The archive sheets open it
// with "SHOWCARD"; it changes nothing. Like every picker it chooses a card
// with a double-click, Return in the list or cb_ok "确定", and answers the
// card's number (rt::message().StringParm; "" after Esc or 关闭), which the
// archive sheets do not read.
#include "base/w_master.h"

namespace rt {
class CommandButton;
class SingleLineEdit;
class StaticText;
}
namespace rt::dw {
class DataWindow;
}

namespace vehicles {

class w_response_cardinfo : public base::w_response {
    Q_OBJECT
public:
    w_response_cardinfo();

    rt::StaticText* st_1 = nullptr;          // "卡号/车牌"
    rt::SingleLineEdit* sle_1 = nullptr;     // part of a card number or plate
    rt::CommandButton* cb_1 = nullptr;       // "检索"
    rt::dw::DataWindow* dw_1 = nullptr;      // dw_response_cardinfo, read-only
    rt::CommandButton* cb_ok = nullptr;      // "确定": the current card
    rt::CommandButton* cb_close = nullptr;   // "关闭"

    // Reads the cards again for what sle_1 holds; the rows read, or -1
    // (the grid has shown the database's message).
    long wf_search();
};

} // namespace vehicles
