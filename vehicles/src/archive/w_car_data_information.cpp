#include "vehicles/archive/w_car_data_information.h"

#include "runtime/dw/datawindow.h"

#include <algorithm>

namespace vehicles {

namespace {

// The button row's top in the sheet's design size, and the row's buttons
// left to right: 新增 and 删除 before 保存, 打印 and 关闭, one step apart.
constexpr int kRowY = 1860;
constexpr int kStep = 357;

} // namespace

w_car_data_information::w_car_data_information() : base::w_public_window(QStringLiteral("w_car_data_information"))
{
    setWindowType(rt::WindowType::Main);
    ib_arrange = false;
    Resize(3063, 2072);
    dw_master->DataObject(QStringLiteral("dw_car_data_information"));
    cb_new->Move(1600 - kStep, kRowY);
    cb_delete->Move(1600, kRowY);
    cb_update->Move(1957, kRowY);
    cb_2->Move(2313, kRowY);
    cb_close->Move(2670, kRowY);
    // The keys walk the row as it stands.
    cb_delete->setTabOrder(25);
    dw_master->Move(0, 0);
    // The row keeps its distance from the bottom edge as the sheet is
    // resized; the grid fills the work space above it.
    const int below = std::max(kMargin, WorkSpaceHeight() - kRowY);

    on(QStringLiteral("resize"), [this, below] {
        SetRedraw(false);
        const int rowY = std::max(kMargin, WorkSpaceHeight() - below);
        for (base::uo_supperbutton* b : {cb_new, cb_delete, cb_update, cb_2, cb_close})
            b->Move(b->x(), rowY);
        dw_master->Move(0, dw_master->y());
        dw_master->Resize(WorkSpaceWidth(), std::max(0, rowY - kMargin - dw_master->y()));
        SetRedraw(true);
    });
}

} // namespace vehicles
