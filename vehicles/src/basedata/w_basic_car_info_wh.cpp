#include "vehicles/basedata/w_basic_car_info_wh.h"

#include "base/close_on_esc.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <QHash>

namespace vehicles::basedata {

namespace {

// Columns of code tables that every row must fill: the numbers other
// windows find rows by, the numbers that are part of a row's key and the
// names the grid's note asks for; some of them once only.
struct RequiredColumn {
    const char* layout;
    const char* column;
    const char* caption;
    bool unique;
};
const RequiredColumn kRequired[] = {
    {"dw_car_purchase_info", "purchase_No", "编号", true},   // the goods documents' customers
    {"dw_car_gasstation_info", "Gas_NO", "编号", true},      // 编号和名称不能重复，必须唯一
    {"dw_car_gasstation_info", "Gas_station", "加油站", true},
    {"dw_car_supplier_info", "ID", "编号", true},             // part of the row's key
    {"dw_car_supplier_info", "supplier", "供应商", false},
};

base::uo_supperbutton* makeButton(rt::Window* w, const QString& name, const QString& caption, const QString& picture,
                            int x, int tab)
{
    auto* b = new base::uo_supperbutton(w, name);
    b->setFace(caption, picture);
    b->setBorder(true);
    b->setStockPicture(true);
    b->setNormalPicture(picture);
    b->setHoverPicture(picture);
    b->setShowTip(true);
    b->setTabOrder(tab);
    b->Move(x, 2336);
    b->Resize(347, b->height() > 0 ? b->height() : 100);
    return b;
}

} // namespace

w_basic_car_info_wh::w_basic_car_info_wh() : rt::Window(QStringLiteral("w_basic_car_info_wh"))
{
    setTitle(QStringLiteral("系统初始化设置"));
    setIcon(QStringLiteral("AppIcon!"));
    setControlMenu(true);
    setCenter(true);
    setBackColor(67108864);   // the button face
    Resize(3218, 2564);

    dw_1 = new base::u_dw_grid(this, QStringLiteral("dw_1"));
    dw_1->DataObject(QStringLiteral("dw_basic_csh_type_weihu"));
    dw_1->Move(0, 0);
    dw_1->Resize(987, 2256);
    dw_1->setVScrollBar(true);
    dw_1->setTabOrder(10);

    dw_2 = new base::u_dw_grid(this, QStringLiteral("dw_2"));
    dw_2->Move(987, 0);
    dw_2->Resize(2217, 2268);
    dw_2->setHScrollBar(true);
    dw_2->setVScrollBar(true);
    dw_2->setTabOrder(10);

    cb_1 = makeButton(this, QStringLiteral("cb_1"), QStringLiteral("新增"), QStringLiteral("New!"), 1737, 20);
    cb_2 = makeButton(this, QStringLiteral("cb_2"), QStringLiteral("删除"), QStringLiteral("Notfound!"), 2094, 30);
    cb_3 = makeButton(this, QStringLiteral("cb_3"), QStringLiteral("保存"), QStringLiteral("save!"), 2450, 40);
    cb_4 = makeButton(this, QStringLiteral("cb_4"), QStringLiteral("关闭"), QStringLiteral("Close!"), 2807, 50);

    on(QStringLiteral("open"), [this] {
        dw_1->SetTransObject(rt::sqlca);
        dw_2->SetTransObject(rt::sqlca);
        dw_1->Retrieve();
        // The catalogue opens on its first item: its table shows at once, as
        // the clerk would otherwise click the item that is current already
        // and see nothing.
        wf_item_changed();
    });
    dw_1->on(QStringLiteral("itemfocuschanged"), [this] { wf_item_changed(); });
    cb_1->on(QStringLiteral("clicked"), [this] { wf_add(); });
    cb_2->on(QStringLiteral("clicked"), [this] { wf_delete(); });
    cb_3->on(QStringLiteral("clicked"), [this] { wf_save(); });
    cb_4->on(QStringLiteral("clicked"), [this] { rt::Close(this); });
    base::f_close_on_esc(*this);
    // The clerk at the keyboard: 新增, 删除 and 保存 are at keys that work
    // wherever the cursor is in the window, named in the buttons' tips.
    cb_1->setKey(QKeyCombination(Qt::Key_Insert));
    cb_2->setKey(QKeyCombination(Qt::ControlModifier, Qt::Key_Delete));
    cb_3->setKey(QKeyCombination(Qt::ControlModifier, Qt::Key_S));
    // The catalogue is only read: Tab leaves it for the table (or the
    // buttons while no table is shown) instead of walking its items,
    // Shift+Tab for the last button.
    dw_1->on(QStringLiteral("ue_key"), [this](rt::Event& e) -> long {
        const long key = e.argLong(0), flags = e.argLong(1);
        if (key != rt::Key::Tab || (flags & ~rt::KeyFlagShift) != 0)
            return 0;
        if (flags & rt::KeyFlagShift)
            cb_4->SetFocus();
        else if (dw_2->DataObject().isEmpty())
            cb_1->SetFocus();
        else
            dw_2->SetFocus();
        return 1;
    });
    // Rows typed and not yet saved are not dropped on closing: the clerk is
    // asked, and a save that fails keeps the window open.
    on(QStringLiteral("closequery"), [this]() -> long {
        if (!dw_2->DataObject().isEmpty())
            dw_2->AcceptText();
        if (!pending())
            return 0;
        const int answer = rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据已修改，是否保存？"),
                                          rt::Icon::Exclamation, rt::Buttons::YesNoCancel);
        if (answer == 2)
            return 0;
        if (answer == 3)
            return 1;
        return wf_save() == 1 ? 0 : 1;
    });
}

w_basic_car_info_wh_over::w_basic_car_info_wh_over()
{
    setWindowType(rt::WindowType::Response);
    on(QStringLiteral("open"), [this] { wf_open_on(rt::message().StringParm); });
}

int w_basic_car_info_wh::wf_open_on(const QString& table)
{
    if (table.isEmpty())
        return 0;
    long row = 0;
    for (long r = 1; r <= dw_1->RowCount() && !row; ++r)
        if (dw_1->GetItemString(r, QStringLiteral("event_name")).trimmed() == table)
            row = r;
    if (row < 1)
        return 0;
    if (row != dw_1->GetRow()) {
        dw_1->ScrollToRow(row);
        dw_1->SetRow(row);
        if (wf_item_changed() != 1)
            return -1;
    }
    const int added = wf_add();
    dw_2->SetFocus();
    return added;
}

bool w_basic_car_info_wh::pending() const
{
    return !dw_2->DataObject().isEmpty() && dw_2->DeletedCount() + dw_2->ModifiedCount() >= 1;
}

int w_basic_car_info_wh::wf_item_changed()
{
    if (m_marking)
        return 0;
    if (!dw_2->DataObject().isEmpty())
        dw_2->AcceptText();
    if (pending()) {
        const int answer = rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据已修改，是否保存？"),
                                          rt::Icon::Exclamation, rt::Buttons::YesNoCancel);
        // Whatever the answer, the grid keeps its table: the catalogue
        // shows which one, so that what is typed next is typed knowingly.
        wf_mark_shown();
        if (answer != 1)
            return 0;
        if (!wf_check_numbers())
            return -1;
        if (wf_store() == 1) {
            rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据保存成功!"));
            return 1;
        }
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据保存失败！"), rt::Icon::Exclamation);
        return -1;
    }
    const long row = dw_1->GetRow();
    if (row < 1 || row > dw_1->RowCount())
        return 0;
    m_shownItem = dw_1->GetItemString(row, QStringLiteral("event_no"));
    const QString layout = dw_1->GetItemString(row, QStringLiteral("dw")).trimmed();
    // A name the library does not know leaves the grid empty.
    if (layout.isEmpty() || dw_2->DataObject(layout) != 1) {
        dw_2->Reset();
        dw_2->DataObject(QStringLiteral(""));
        return 0;
    }
    dw_2->SetTransObject(rt::sqlca);
    dw_2->Retrieve();
    return 1;
}

void w_basic_car_info_wh::wf_mark_shown()
{
    for (long r = 1; r <= dw_1->RowCount(); ++r) {
        if (dw_1->GetItemString(r, QStringLiteral("event_no")) != m_shownItem)
            continue;
        if (r != dw_1->GetRow()) {
            m_marking = true;
            dw_1->SetRow(r);
            dw_1->ScrollToRow(r);
            m_marking = false;
        }
        return;
    }
}

int w_basic_car_info_wh::wf_add()
{
    if (dw_2->DataObject().isEmpty())
        return 0;
    // The cursor goes to the table's first column in tab order.
    return dw_2->insertRowForTyping(0) < 1 ? -1 : 1;
}

int w_basic_car_info_wh::wf_delete()
{
    if (dw_2->DataObject().isEmpty())
        return 0;
    const long row = dw_2->GetRow();
    if (row < 1 || row > dw_2->RowCount())
        return 0;
    // The clerk confirms which row goes: the first shown column names it.
    QString name = dw_2->Describe(QStringLiteral("#2.name"));
    if (dw_2->Describe(name + QStringLiteral(".visible")) == QLatin1String("0") || name == QLatin1String("xh"))
        name.clear();
    QString what = name.isEmpty() ? QString() : dw_2->GetItemString(row, name).trimmed();
    const QString question = what.isEmpty()
                                 ? QStringLiteral("是否确定删除第%1行?").arg(row)
                                 : QStringLiteral("是否确定删除第%1行“%2”?").arg(row).arg(what);
    if (rt::MessageBox(QStringLiteral("提示"), question, rt::Icon::Question, rt::Buttons::YesNo, 2) != 1)
        return 0;
    dw_2->DeleteRow(row);
    if (dw_2->DeletedCount() + dw_2->ModifiedCount() == 0)
        return 1;
    // The write takes the other rows' edits with it: they are checked first,
    // and a refusal keeps the deletion for the save.
    if (!wf_check_numbers())
        return -1;
    QString reason;
    if (wf_store(&reason) == 1)
        return 1;
    // The clerk learns that nothing was stored; the rows stay as they were
    // typed for another attempt.
    rt::MessageBox(QStringLiteral("警告!"), QStringLiteral("数据删除失败！\n") + reason, rt::Icon::StopSign);
    return -1;
}

int w_basic_car_info_wh::wf_save()
{
    if (dw_2->DataObject().isEmpty())
        return 0;
    if (dw_2->AcceptText() != 1)
        return -1;
    const long row = dw_2->GetRow();
    if (dw_2->ModifiedCount() + dw_2->DeletedCount() == 0)
        return 0;
    if (!wf_check_numbers())
        return -1;
    QString why;
    if (wf_store(&why, true) == 1) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据保存成功!"));
        dw_2->SetFilter(QString());
        dw_2->Filter();
        dw_2->Retrieve();
        if (row >= 1 && row <= dw_2->RowCount()) {
            dw_2->SelectRow(0, false);
            dw_2->SelectRow(row, true);
        }
        return 1;
    }
    // A cause that is not in the rows typed (a read-only file, a full disk,
    // the server away) is said as such; the rows stay as typed.
    rt::MessageBox(QStringLiteral("警告!"),
                   QStringLiteral("数据保存失败！\n") + (why.isEmpty() ? QStringLiteral("有可能是输入的记录重复，请检查！") : why),
                   rt::Icon::StopSign);
    return -1;
}

int w_basic_car_info_wh::wf_store(QString* why, bool saving)
{
    if (dw_2->Update() == 1 && rt::sqlca.Commit() == 0)
        return 1;
    if (why && saving) {
        using rt::sql::Failure;
        const Failure f = rt::sql::lastFailure(rt::sqlca);
        const bool inTheRows = f == Failure::None || f == Failure::Input || f == Failure::Duplicate || f == Failure::Other;
        *why = inTheRows ? QString() : rt::sql::saveFailedText(rt::sqlca);
    } else if (why) {
        *why = rt::sql::writeFailedText(rt::sqlca);
    }
    rt::sqlca.Rollback();
    return -1;
}

bool w_basic_car_info_wh::wf_check_numbers()
{
    const QString layout = dw_2->DataObject();
    for (const RequiredColumn& n : kRequired) {
        if (layout.compare(QLatin1String(n.layout), Qt::CaseInsensitive) != 0)
            continue;
        const QString column = QString::fromUtf8(n.column);
        const QString caption = QString::fromUtf8(n.caption);
        auto refuse = [&](long row, const QString& text) {
            rt::MessageBox(QStringLiteral("提示"), text, rt::Icon::Exclamation);
            dw_2->ScrollToRow(row);
            dw_2->SetRow(row);
            dw_2->SetColumn(column);
            dw_2->SetFocus();
            return false;
        };
        QHash<QString, long> seen;
        for (long row = 1; row <= dw_2->RowCount(); ++row) {
            // A row added and left untouched is not stored.
            if (dw_2->store().GetItemStatus(row, 0) == rt::dw::ItemStatus::New)
                continue;
            const QString number = dw_2->GetItemString(row, column).trimmed();
            if (number.isEmpty())
                return refuse(row, QStringLiteral("第%1行,'%2' 字段不能为空!").arg(row).arg(caption));
            if (n.unique && seen.contains(number))
                return refuse(row, QStringLiteral("第%1行,'%2'“%3”与第%4行重复，%2必须唯一!")
                                       .arg(row)
                                       .arg(caption, number)
                                       .arg(seen.value(number)));
            seen.insert(number, row);
        }
    }
    return true;
}

} // namespace vehicles::basedata
