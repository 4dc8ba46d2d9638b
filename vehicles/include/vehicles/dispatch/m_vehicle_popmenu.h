#pragma once
// The goods-line menu of the dispatch forms' goods grid dw_1: "新增" calls
// ue_vehicle_addrow and "删除" ue_vehicle_delrow of the window it is popped
// on, by name (a window without the event ignores the choice).
#include "runtime/ui/menu.h"

namespace vehicles {

class m_vehicle_popmenu : public rt::Menu {
    Q_OBJECT
public:
    explicit m_vehicle_popmenu(QObject* parent = nullptr);

    rt::Menu* m_新增 = nullptr;
    rt::Menu* m_删除 = nullptr;
};

} // namespace vehicles
