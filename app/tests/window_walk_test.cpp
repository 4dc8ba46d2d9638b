// Every window the shell can open, at two screen sizes, looked over as a
// clerk would: no control cut by its parent or standing outside the window,
// none lying across another (a group box or a control that wholly holds the
// other one is its container; a button holds nothing, nor does a grid hold
// a button), no two buttons touching, none laid over a
// record sticking out of a frame the record draws, no caption larger than its control, no
// toolbar cutting its buttons' captions. Each window is opened the way the
// program opens it: the menu's registers as sheets of the frame, every
// other registered window class from the sheet in front, response windows
// in their modal turn, the filter, sort and preview dialogs from the grid of
// the sheet in front. Windows registered later are walked too.
//
// And after every step the database's connection still holds its locks on
// the embedded database's files: no window, dialog or picture looked at
// opened (and closed) one of them, which would drop the locks, so that
// another client of the file would take the saves' log for its own. One
// step lists the database's own folder: the preview's print dialog with its
// output file typed there and its file chooser opened on it.
//
// At the first size, what each window prints is printed to a PDF file with
// the longest value in every column and read back (paper_check.h).
//
// KIVU_WINDOW_SHOTS=<folder> saves a picture of each window there
// (<folder>/<width>x<height>/<class>.png).
#include "shell_fixture.h"
#include "paper_check.h"
#include "m_main.h"
#include "operators.h"
#include "options.h"
#include "session.h"
#include "base/register/docno.h"
#include "base/print/w_printview.h"

#include "base/filter/w_dw_filter.h"
#include "base/globals.h"
#include "base/toolbar/u_toolbar.h"
#include "cut_texts.h"
#include "database_locks.h"
#include "realinput.h"
#include "runtime/dw/datawindow.h"
#include "runtime/interaction.h"
#include "runtime/dw/dwview.h"
#include "runtime/dw/objectfont.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/control.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/message.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/tab.h"
#include "runtime/ui/testing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QAbstractScrollArea>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPrintDialog>
#include <QScrollBar>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <QMdiArea>

#include <algorithm>
#include <iostream>
#include <set>
#include <type_traits>

namespace {

struct Finding {
    QString window, size, control, what;
    QString frame{}; // the shared list frame the window is built on, if any
    QString text() const { return QStringLiteral("%1 at %2: %3 %4").arg(window, size, control, what); }
};

QString plain(QString caption)
{
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return caption;
}

// Where the data windows printed to PDF go, and which were printed.
// KIVU_WALK_DEBUG keeps the files and says where.
struct Paper {
    Paper()
    {
        if (qEnvironmentVariableIsSet("KIVU_WALK_DEBUG")) {
            dir.setAutoRemove(false);
            std::cout << "printed to " << dir.path().toStdString() << "\n";
        }
    }
    QTemporaryDir dir;
    std::set<QString> done;   // window class . data window
};

// What one window shows wrong.
class Inspector {
public:
    // room: the client size the window could have on the screen walked;
    // paper: where to print what the window prints (null: not printed).
    Inspector(rt::Window* w, QString size, QSize room, Paper* paper = nullptr)
        : m_window(w), m_size(std::move(size)), m_room(room), m_paper(paper)
    {
    }

    std::vector<Finding> run()
    {
        QWidget* root = m_window->client();
        if (!root)
            return {};
        std::map<QWidget*, std::vector<std::pair<rt::Control*, QWidget*>>> byParent;
        for (rt::Control* c : m_window->findChildren<rt::Control*>()) {
            QWidget* w = c->widget();
            if (c->isDestroyed() || !w || !shown(w, root) || w->width() <= 0 || w->height() <= 0)
                continue;
            if (qobject_cast<rt::TabPage*>(c))
                continue; // the tab places its pages
            byParent[w->parentWidget()].push_back({c, w});
            checkPlace(c, w, root);
            checkVisible(c, w, root);
            checkText(c, w);
            if (auto* dw = qobject_cast<rt::dw::DataWindow*>(c))
                checkDrawn(dw, root);
        }
        for (rt::dw::DataWindow* dw : m_window->findChildren<rt::dw::DataWindow*>())
            if (!dw->isDestroyed() && dw->store().hasDefinition())
                checkSums(dw);
        // What the window prints: its print controls and its lists (an
        // entry form prints through a print control of its own, or, with a
        // button 打印, the form itself).
        auto printControl = [](rt::dw::DataWindow* dw) {
            return dw->name().contains(QLatin1String("print"), Qt::CaseInsensitive) ||
                   dw->DataObject().contains(QLatin1String("print"), Qt::CaseInsensitive);
        };
        bool printsForm = false;
        for (QPushButton* b : root->findChildren<QPushButton*>())
            printsForm = printsForm || plain(b->text()).remove(QLatin1Char(' ')).contains(QStringLiteral("打印"));
        for (rt::dw::DataWindow* dw : m_window->findChildren<rt::dw::DataWindow*>())
            printsForm = printsForm && !(!dw->isDestroyed() && printControl(dw));
        for (rt::dw::DataWindow* dw : m_window->findChildren<rt::dw::DataWindow*>()) {
            if (dw->isDestroyed() || !dw->store().hasDefinition())
                continue;
            const bool list = dw->visible() && dw->Describe(QStringLiteral("DataWindow.Processing")) == QLatin1String("1");
            const bool print = printControl(dw);
            if (list || print)
                checkPaper(dw);
            if (list || print || (printsForm && dw->name() == QLatin1String("dw_master")))
                checkPdf(dw);
        }
        for (auto& [parent, kids] : byParent) {
            checkOverlaps(kids);
            checkBoxCaptions(kids);
        }
        checkCaptions(root);
        for (rt::dw::DataWindow* dw : m_window->findChildren<rt::dw::DataWindow*>())
            if (!dw->isDestroyed() && dw->store().hasDefinition() && dw->widget() && shown(dw->widget(), root))
                checkCodeFields(dw);
        return std::move(m_found);
    }

private:
    static bool shown(QWidget* w, QWidget* root)
    {
        return (w == root || root->isAncestorOf(w)) && w->isVisibleTo(root);
    }
    void add(rt::Control* c, const QString& what)
    {
        m_found.push_back({m_window->className(), m_size, c->name(), what});
    }
    static QString rectText(const QRect& r)
    {
        return QStringLiteral("(%1,%2 %3×%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    void checkPlace(rt::Control* c, QWidget* w, QWidget* root)
    {
        QWidget* parent = w->parentWidget();
        if (!parent)
            return;
        const QRect g = w->geometry();
        const QRect room = parent->rect().adjusted(-1, -1, 1, 1);
        if (room.contains(g))
            return;
        if (parent == root)
            add(c, QStringLiteral("stands outside the window %1 of %2").arg(rectText(g), rectText(parent->rect())));
        else
            add(c, QStringLiteral("is cut by its parent %1 of %2").arg(rectText(g), rectText(parent->rect())));
    }

    // A control inside its parent may still be cut where the parent (or a
    // holder further out) reaches past its own holder or the window's
    // client area; a scrolled area shows its content piecemeal by design.
    void checkVisible(rt::Control* c, QWidget* w, QWidget* root)
    {
        QWidget* parent = w->parentWidget();
        if (!parent || !parent->rect().adjusted(-1, -1, 1, 1).contains(w->geometry()))
            return; // told by checkPlace
        const QRect whole(w->mapTo(root, QPoint(0, 0)), w->size());
        QRect seen = whole;
        for (QWidget* p = parent; p; p = p->parentWidget()) {
            if (qobject_cast<QAbstractScrollArea*>(p->parentWidget()) || qobject_cast<QAbstractScrollArea*>(p))
                return;
            seen &= QRect(p->mapTo(root, QPoint(0, 0)), p->size());
            if (p == root)
                break;
        }
        if (!seen.adjusted(-1, -1, 1, 1).contains(whole))
            add(c, QStringLiteral("is cut: %1 of it shows %2").arg(rectText(seen), rectText(whole)));
    }

    void checkOverlaps(const std::vector<std::pair<rt::Control*, QWidget*>>& kids)
    {
        for (std::size_t i = 0; i < kids.size(); ++i)
            for (std::size_t j = i + 1; j < kids.size(); ++j) {
                const auto& [a, wa] = kids[i];
                const auto& [b, wb] = kids[j];
                if (qobject_cast<rt::GroupBox*>(a) || qobject_cast<rt::GroupBox*>(b))
                    continue;
                const QRect ga = wa->geometry(), gb = wb->geometry();
                const QRect both = ga.intersected(gb);
                // Two buttons side by side keep a gap between them.
                const int rows = std::min(ga.bottom(), gb.bottom()) - std::max(ga.top(), gb.top());
                const int gap = std::max(ga.left(), gb.left()) - std::min(ga.right(), gb.right()) - 1;
                if (qobject_cast<QPushButton*>(wa) && qobject_cast<QPushButton*>(wb) && rows > 2 && gap < 2 &&
                    (both.width() <= 2 || both.height() <= 2))
                    add(a, QStringLiteral("touches %1 %2 and %3").arg(b->name(), rectText(ga), rectText(gb)));
                if (both.width() <= 2 || both.height() <= 2)
                    continue;
                // One holds the other; a button holds nothing, so two on one
                // spot hide each other.
                if ((ga.contains(gb) && !qobject_cast<QPushButton*>(wa)) || (gb.contains(ga) && !qobject_cast<QPushButton*>(wb)))
                    continue;
                add(a, QStringLiteral("overlaps %1 %2 and %3").arg(b->name(), rectText(ga), rectText(gb)));
            }
    }

    void checkText(rt::Control* c, QWidget* w)
    {
        const QFontMetrics fm(w->font());
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            const QString t = plain(b->text());
            if (t.trimmed().isEmpty())
                return;
            int need = fm.horizontalAdvance(t) + 4;
            if (!b->icon().isNull())
                need += b->iconSize().width() + 4;
            if (need > w->width())
                add(c, QStringLiteral("shows \"%1\" (%2 px wide) in %3 px").arg(t).arg(need).arg(w->width()));
            if (fm.height() > w->height() + 2)
                add(c, QStringLiteral("shows \"%1\" %2 px high in %3 px").arg(t).arg(fm.height()).arg(w->height()));
        } else if (auto* k = qobject_cast<QAbstractButton*>(w); k && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
            if (plain(k->text()).trimmed().isEmpty())
                return;
            const QSize hint = k->sizeHint();
            if (hint.width() > w->width() + 1 || fm.height() > w->height() + 2)
                add(c, QStringLiteral("shows \"%1\" (%2×%3) in %4×%5")
                           .arg(plain(k->text()))
                           .arg(hint.width())
                           .arg(fm.height())
                           .arg(w->width())
                           .arg(w->height()));
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString t = l->text();
            if (t.trimmed().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(t))
                return;
            const QStringList lines = t.split(QLatin1Char('\n'));
            int wide = 0;
            for (const QString& line : lines)
                wide = std::max(wide, fm.horizontalAdvance(line));
            const int high = l->wordWrap() ? l->heightForWidth(w->width()) : fm.lineSpacing() * int(lines.size());
            if ((!l->wordWrap() && wide > w->width() + 1) || std::max(high, fm.height()) > w->height() + 2)
                add(c, QStringLiteral("shows \"%1\" (%2×%3) in %4×%5").arg(t).arg(wide).arg(high).arg(w->width()).arg(w->height()));
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
            if (fm.height() > w->height() + 2)
                add(c, QStringLiteral("is %1 px high for text %2 px high").arg(w->height()).arg(fm.height()));
        }
        // Date pickers: the date in the picker's edit field.
        for (QDateTimeEdit* e : w->findChildren<QDateTimeEdit*>()) {
            auto* field = e->findChild<QLineEdit*>();
            if (!e->isVisibleTo(w) || !field)
                continue;
            const QFontMetrics efm(field->font());
            const int need = efm.horizontalAdvance(e->text()) + 4;
            if (need > field->width() || efm.height() > e->height() + 2)
                add(c, QStringLiteral("shows the date \"%1\" (%2 px) in %3×%4").arg(e->text()).arg(need).arg(field->width()).arg(e->height()));
        }
        // Toolbars: as tall as their buttons with their captions.
        if (auto* tb = qobject_cast<base::u_toolbar*>(c)) {
            base::us_rect r;
            for (long i = 1; tb->of_getrect(i, r); ++i)
                if (r.bottom > w->height()) {
                    add(c, QStringLiteral("cuts its button %1 at %2 px (buttons reach %3 px)").arg(i).arg(w->height()).arg(r.bottom));
                    break;
                }
        }
    }

    // A group box's caption stands clear of the controls beside it (the
    // toolbar over the condition area) and inside its parent.
    void checkBoxCaptions(const std::vector<std::pair<rt::Control*, QWidget*>>& kids)
    {
        for (const auto& [c, w] : kids) {
            auto* box = qobject_cast<QGroupBox*>(w);
            if (!box || box->title().trimmed().isEmpty())
                continue;
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.lineWidth = 1;
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect label = box->style()
                                    ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box)
                                    .translated(box->pos());
            if (!box->parentWidget()->rect().contains(label))
                add(c, QStringLiteral("shows its caption \"%1\" %2 cut by its parent").arg(box->title(), rectText(label)));
            for (const auto& [o, ow] : kids) {
                if (ow == w)
                    continue;
                const QRect both = ow->geometry().intersected(label);
                if (both.width() > 2 && both.height() > 2)
                    add(c, QStringLiteral("has its caption \"%1\" %2 under %3 %4")
                               .arg(box->title(), rectText(label), o->name(), rectText(ow->geometry())));
            }
        }
    }

    // Every date picker has its caption on its left: a text of the window
    // or of a data window beneath, or the picker before it on the same row
    // when two make a range ("日期从" [from] [to]).
    void checkCaptions(QWidget* root)
    {
        auto inRoot = [root](QWidget* w) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); };
        std::vector<QRect> captions;
        std::vector<std::pair<rt::Control*, QRect>> pickers;
        for (rt::Control* c : m_window->findChildren<rt::Control*>()) {
            QWidget* w = c->widget();
            if (c->isDestroyed() || !w || !shown(w, root) || w->width() <= 0 || w->height() <= 0)
                continue;
            if (qobject_cast<QLabel*>(w))
                captions.push_back(inRoot(w));   // a caption some windows are given at their opening
            else if (qobject_cast<QDateTimeEdit*>(w) || w->findChild<QDateTimeEdit*>())
                pickers.push_back({c, inRoot(w)});
        }
        captions.insert(captions.end(), m_drawnCaptions.begin(), m_drawnCaptions.end());
        std::sort(pickers.begin(), pickers.end(), [](const auto& a, const auto& b) { return a.second.x() < b.second.x(); });
        auto beside = [](const QRect& left, const QRect& p, int gap) {
            const int rows = std::min(left.bottom(), p.bottom()) - std::max(left.top(), p.top());
            return rows >= std::min(left.height(), p.height()) / 2 && left.right() <= p.left() + 4 &&
                   p.left() - left.right() <= gap;
        };
        std::vector<QRect> captioned;
        for (const auto& picker : pickers) {
            rt::Control* c = picker.first;
            const QRect r = picker.second;
            const bool has = std::any_of(captions.begin(), captions.end(), [&](const QRect& t) { return beside(t, r, 60); }) ||
                             std::any_of(captioned.begin(), captioned.end(), [&](const QRect& q) { return beside(q, r, 12); });
            if (has)
                captioned.push_back(r);
            else
                add(c, QStringLiteral("is a date picker %1 without a caption on its left").arg(rectText(r)));
        }
    }

    // A data window scrolls only when the window cannot give it the room:
    // one that scrolls sideways (or, showing one record, down) while the
    // whole of it would fit the window at the largest size it may have on
    // the screen is given less room than the window has.
    void checkScrolling(rt::dw::DataWindow* dw, QWidget* port, QWidget* root)
    {
        auto* area = qobject_cast<QAbstractScrollArea*>(port->parentWidget());
        // Grids scroll sideways by design when their columns pass the
        // window; a form's record is laid out to be seen whole.
        if (!area || m_room.isEmpty() || dw->Describe(QStringLiteral("DataWindow.Processing")) != QLatin1String("0"))
            return;
        const QSize around = root->size() - port->size();   // what the window puts around the rows
        const QScrollBar* h = area->horizontalScrollBar();
        const QScrollBar* v = area->verticalScrollBar();
        if (h && h->isVisibleTo(root) && h->maximum() > 0) {
            const int need = port->width() + h->maximum() + around.width();
            if (need <= m_room.width())
                add(dw, QStringLiteral("scrolls sideways: %1 px wide in %2 px where the window could give it %3 px")
                            .arg(port->width() + h->maximum())
                            .arg(port->width())
                            .arg(m_room.width() - around.width()));
        }
        if (v && v->isVisibleTo(root) && v->maximum() > 0 && dw->RowCount() <= 1) {
            const int need = port->height() + v->maximum() + around.height();
            if (need <= m_room.height())
                add(dw, QStringLiteral("scrolls down: its record %1 px high in %2 px where the window could give it %3 px")
                            .arg(port->height() + v->maximum())
                            .arg(port->height())
                            .arg(m_room.height() - around.height()));
        }
    }

    // An empty data window is shown a row of dates, times, plates and
    // numbers as long as their columns keep (the row, or 0), taken out again
    // by dropSample.
    static long addSample(rt::dw::DataWindow* dw)
    {
        if (dw->RowCount() != 0)
            return 0;
        const int count = dw->Describe(QStringLiteral("DataWindow.Column.Count")).toInt();
        std::vector<std::pair<int, rt::Value>> values;
        for (int n = 1; n <= count; ++n) {
            const QString type = dw->Describe(QStringLiteral("#%1.coltype").arg(n)).toLower();
            if (type.startsWith(QLatin1String("datetime")) || type.startsWith(QLatin1String("timestamp")))
                values.push_back({n, rt::Value(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)))});
            else if (type.startsWith(QLatin1String("date")))
                values.push_back({n, rt::Value(QDate(2026, 12, 28))});
            else if (const QString t = papercheck::longestCode(dw->Describe(QStringLiteral("#%1.dbname").arg(n)), type); !t.isEmpty())
                values.push_back({n, rt::Value(t)});
        }
        const long sample = dw->store().InsertRow(0);
        if (sample <= 0)
            return 0;
        for (const auto& [n, v] : values)
            dw->store().SetItem(sample, n, v);
        realinput::settle(1);
        return sample;
    }
    static void dropSample(rt::dw::DataWindow* dw, long sample)
    {
        if (sample <= 0)
            return;
        dw->store().RowsDiscard(sample, sample, rt::dw::Buffer::Primary);
        realinput::settle(1);
    }

    // A sum in a foot (footer, summary, group trailer) stands under the
    // column it adds up.
    void checkSums(rt::dw::DataWindow* dw)
    {
        static const QRegularExpression sum(QStringLiteral("^\\s*(sum|avg|max|min)\\s*\\(\\s*([^\\s()]+)\\s+for\\s"),
                                            QRegularExpression::CaseInsensitiveOption);
        auto at = [dw](const QString& object) {
            return std::pair<int, int>(dw->Describe(object + QStringLiteral(".x")).toInt(),
                                       dw->Describe(object + QStringLiteral(".width")).toInt());
        };
        for (const QString& name : dw->Describe(QStringLiteral("DataWindow.Objects")).split(QLatin1Char('\t'))) {
            const QString band = dw->Describe(name + QStringLiteral(".band")).toLower();
            if (band != QLatin1String("footer") && band != QLatin1String("summary") && !band.startsWith(QLatin1String("trailer")))
                continue;
            const QRegularExpressionMatch m = sum.match(dw->Describe(name + QStringLiteral(".expression")));
            if (!m.hasMatch())
                continue;
            const QString column = m.captured(2);
            if (dw->Describe(column + QStringLiteral(".band")).toLower() != QLatin1String("detail"))
                continue;
            const auto [fx, fw] = at(name);
            const auto [cx, cw] = at(column);
            const int shared = std::min(fx + fw, cx + cw) - std::max(fx, cx);
            if (shared < std::min(fw, cw) / 2)
                add(dw, QStringLiteral("has its %1 %2 (%3) at x %4..%5, not under %6 at x %7..%8")
                            .arg(band, name, m.captured(0).trimmed() + QStringLiteral("…"))
                            .arg(fx)
                            .arg(fx + fw)
                            .arg(column)
                            .arg(cx)
                            .arg(cx + cw));
        }
    }

    // What a data window prints, on the first page down and each page
    // across it: no text cut by its box or by the paper's edge.
    void checkPaper(rt::dw::DataWindow* dw)
    {
        const long sample = addSample(dw);
        const rt::dw::Renderer& r = dw->view().renderer();
        std::set<QString> told;
        for (int page = 1; page <= std::min(r.pageCount(), r.pagesAcross()); ++page)
            for (const testsupport::CutText& c : testsupport::cutOnPage(dw->store(), r, page))
                if (told.insert(c.object).second)
                    add(dw, QStringLiteral("prints %1 on page %2").arg(c.describe()).arg(page));
        dropSample(dw, sample);
    }

    // What a data window prints with the longest value in every column,
    // read back from the PDF file (see paper_check.h); a list that fits a
    // turned page is not split over sheets unless it asks for portrait.
    void checkPdf(rt::dw::DataWindow* dw)
    {
        const QString key = m_window->className() + QLatin1Char('.') + dw->name();
        if (!m_paper || !m_paper->done.insert(key.toLower()).second)
            return;
        rt::dw::DataStore copy;
        if (!copy.Create(dw->Describe(QStringLiteral("DataWindow.Syntax"))).isEmpty() || !copy.definition() ||
            copy.definition()->style() == rt::dw::Style::Composite)
            return;
        const long row = copy.InsertRow(0);
        if (row < 1)
            return;
        const papercheck::Sample sample = papercheck::fillLongest(copy, row);
        const rt::dw::Renderer r(copy);
        for (const QString& f : papercheck::check(copy, r, sample, m_paper->dir.filePath(key + QStringLiteral(".pdf"))))
            add(dw, QStringLiteral("on paper ") + f);
        checkFieldsPrinted(dw, copy);
        rt::dw::PageSetup turned = r.pageSetup();
        if (r.pagesAcross() > 1 && !turned.landscape &&
            copy.Describe(QStringLiteral("DataWindow.Print.Orientation")) != QLatin1String("2")) {
            turned.paper.transpose();
            turned.landscape = true;
            rt::dw::Renderer across(copy);
            across.setPageSetup(turned);
            if (across.pagesAcross() == 1)
                add(dw, QStringLiteral("on paper splits its record over %1 portrait sheets, though it fits one turned")
                            .arg(r.pagesAcross()));
        }
    }

    // A print layout of a form prints every field the form shows: each
    // column the window's entry form shows has a field on paper, but those
    // the print's layout leaves beside the sheet.
    void checkFieldsPrinted(rt::dw::DataWindow* dw, const rt::dw::DataStore& printed)
    {
        static const std::map<QString, QStringList> leftOut{
            {QStringLiteral("dw_car_data_print"), {QStringLiteral("座位数量"), QStringLiteral("路线名称")}},
            {QStringLiteral("dw_car_gas_register_print"),
             {QStringLiteral("checkstates"), QStringLiteral("checkman"), QStringLiteral("checkdate"), QStringLiteral("isprint")}},
            {QStringLiteral("dw_car_accident_register_print"),
             {QStringLiteral("babh"), QStringLiteral("bdh"), QStringLiteral("insurance_company"), QStringLiteral("lp_name")}},
            {QStringLiteral("dw_car_nj_register_print"),
             {QStringLiteral("checkstates"), QStringLiteral("checkman"), QStringLiteral("checkdate"), QStringLiteral("isprint")}},
            {QStringLiteral("dw_car_unit_register_print"), {QStringLiteral("停用状态")}},
        };
        const auto layout = leftOut.find(dw->DataObject().toLower());
        if (!dw->name().contains(QLatin1String("print"), Qt::CaseInsensitive) ||
            printed.Describe(QStringLiteral("DataWindow.Processing")) != QLatin1String("0"))
            return;
        std::set<QString> onPaper;
        const rt::dw::Definition* pd = printed.definition();
        for (int k = 0; k < pd->objectCount(); ++k)
            if (pd->objectDef(k).type == rt::dw::ObjectType::Column &&
                printed.Describe(pd->objectDef(k).name + QStringLiteral(".visible")) == QLatin1String("1"))
                onPaper.insert(pd->column(pd->objectDef(k).columnIndex).name.toLower());
        QWidget* root = m_window->client();
        for (rt::dw::DataWindow* form : m_window->findChildren<rt::dw::DataWindow*>()) {
            if (form == dw || form->isDestroyed() || !form->store().hasDefinition() || !form->widget() ||
                !shown(form->widget(), root) || form->Describe(QStringLiteral("DataWindow.Processing")) != QLatin1String("0"))
                continue;
            const rt::dw::Definition* fd = form->store().definition();
            QStringList missing;
            int fields = 0;
            for (int k = 0; k < fd->objectCount(); ++k) {
                const rt::dw::ObjectDef& o = fd->objectDef(k);
                if (o.type != rt::dw::ObjectType::Column || o.band != QLatin1String("detail") ||
                    form->Describe(o.name + QStringLiteral(".visible")) != QLatin1String("1") ||
                    form->Describe(o.name + QStringLiteral(".bitmapname")) == QLatin1String("yes"))
                    continue;   // a photo the form shows from its file is not printed
                ++fields;
                const QString column = fd->column(o.columnIndex).name;
                if (layout != leftOut.end() && layout->second.contains(column, Qt::CaseInsensitive))
                    continue;   // the sheet's layout keeps it beside the paper
                if (!onPaper.count(column.toLower()))
                    missing << column;
            }
            // A print of the form's own record (most of its fields by name;
            // a slip of another shape names its fields its own way).
            if (fields > 0 && missing.size() * 5 <= fields)
                for (const QString& column : missing)
                    add(dw, QStringLiteral("on paper does not print %1, which %2 shows").arg(column, form->name()));
        }
    }

    // What a data window draws: texts and cells in their boxes, none over
    // another, each inside its band, none under a control laid over the
    // data window.
    void checkDrawn(rt::dw::DataWindow* dw, QWidget* root)
    {
        QWidget* port = dw->viewport();
        if (!port || !port->isVisibleTo(root))
            return;
        using Kind = rt::dw::DrawnItem::Kind;
        const long sample = addSample(dw);
        const std::vector<rt::dw::DrawnItem> items = dw->view().items();
        checkScrolling(dw, port, root);
        const QPoint at = port->mapTo(root, QPoint(0, 0));
        for (const rt::dw::DrawnItem& i : items)
            if (i.kind == Kind::Text && !i.text.trimmed().isEmpty() &&
                dw->Describe(i.object + QStringLiteral(".type")).compare(QLatin1String("text"), Qt::CaseInsensitive) == 0 &&
                QRectF(QPointF(0, 0), QSizeF(port->size())).intersects(i.rect))
                m_drawnCaptions.push_back(i.rect.toRect().translated(at));
        dropSample(dw, sample);
        const QRectF view(QPointF(0, 0), QSizeF(port->size()));
        std::set<QString> told;
        auto tell = [&](const QString& key, const QString& what) {
            if (told.insert(key).second)
                add(dw, what);
        };
        auto shows = [](const rt::dw::DrawnItem& i) {
            return !i.object.isEmpty() && (i.kind == Kind::Text || i.kind == Kind::CheckBox ||
                                           i.kind == Kind::RadioButton || i.kind == Kind::Picture);
        };
        // A text without a border shows only its ink: the line, placed by
        // its alignment, within its box.
        auto inked = [&](const rt::dw::DrawnItem& i) {
            if (i.kind != Kind::Text || dw->Describe(i.object + QStringLiteral(".border")).toInt() != 0)
                return i.rect;
            const QFontMetricsF fm(rt::dw::objectFont(dw->store(), i.object));
            const double wide = std::min(i.rect.width(), fm.horizontalAdvance(i.text));
            const int align = dw->Describe(i.object + QStringLiteral(".alignment")).toInt();
            const double left = align == 1 ? i.rect.right() - wide : align == 2 ? i.rect.center().x() - wide / 2 : i.rect.left();
            return QRectF(left, i.rect.top(), wide, i.rect.height());
        };
        // A record shown whole (one that cannot scroll there) keeps every
        // object inside the data window.
        if (dw->Describe(QStringLiteral("DataWindow.Processing")) == QLatin1String("0")) {
            auto* area = qobject_cast<QAbstractScrollArea*>(port->parentWidget());
            auto scrolls = [&](const QScrollBar* bar) { return bar && bar->isVisibleTo(root) && bar->maximum() > 0; };
            const bool down = area && scrolls(area->verticalScrollBar());
            const bool across = area && scrolls(area->horizontalScrollBar());
            for (const auto& i : items) {
                if (!shows(i) || i.band != QLatin1String("detail"))
                    continue;
                const bool pastFoot = !down && i.rect.bottom() > view.bottom() + 1;
                const bool pastSide = !across && i.rect.right() > view.right() + 1;
                if (pastFoot || pastSide)
                    tell(QStringLiteral("past ") + i.object,
                         QStringLiteral("draws %1 %2 past its edge %3")
                             .arg(i.object, rectText(i.rect.toRect()), rectText(view.toRect())));
            }
            // An object of the first record wholly beyond the edge is not
            // drawn at all.
            std::set<QString> drawn;
            bool first = false;
            for (const auto& i : items) {
                if (i.band == QLatin1String("detail") && i.row == 1) {
                    first = true;
                    drawn.insert(i.object);
                }
            }
            const QStringList objects = dw->Describe(QStringLiteral("DataWindow.Objects")).split(QLatin1Char('\t'));
            for (const QString& o : objects) {
                const QString type = dw->Describe(o + QStringLiteral(".type")).toLower();
                if (!first || down || across || drawn.count(o) ||
                    dw->Describe(o + QStringLiteral(".band")).toLower() != QLatin1String("detail") ||
                    dw->Describe(o + QStringLiteral(".visible")) != QLatin1String("1") ||
                    (type != QLatin1String("column") && type != QLatin1String("text") && type != QLatin1String("compute")))
                    continue;
                tell(QStringLiteral("past ") + o, QStringLiteral("does not draw %1: it lies beyond its edge %2")
                                                      .arg(o, rectText(view.toRect())));
            }
        }
        // Each text in its box.
        for (const testsupport::CutText& c : testsupport::cutTexts(dw->store(), items, view))
            tell(QStringLiteral("text ") + c.object, QStringLiteral("draws ") + c.describe());
        std::map<std::pair<QString, long>, QRectF> bands;
        for (const auto& i : items)
            if (i.kind == Kind::Band)
                bands[{i.band, i.row}] = i.rect;
        for (std::size_t n = 0; n < items.size(); ++n) {
            const auto& i = items[n];
            if (!shows(i) || !view.intersects(i.rect))
                continue;
            // Inside its band.
            const auto band = bands.find({i.band, i.row});
            if (band != bands.end() && !band->second.adjusted(-1, -1, 1, 1).contains(i.rect) &&
                (i.rect.bottom() > band->second.bottom() + 1 || i.rect.top() < band->second.top() - 1))
                tell(QStringLiteral("band ") + i.object,
                     QStringLiteral("draws %1 outside its band %2 %3 of %4")
                         .arg(i.object, i.band, rectText(i.rect.toRect()), rectText(band->second.toRect())));
            // Over another of its band.
            for (std::size_t m = n + 1; m < items.size(); ++m) {
                const auto& o = items[m];
                if (!shows(o) || o.band != i.band || o.row != i.row || o.object == i.object)
                    continue;
                const QRectF both = inked(i).intersected(inked(o));
                if (both.width() <= 3 || both.height() <= 3)
                    continue;
                const QString a = std::min(i.object, o.object), b = std::max(i.object, o.object);
                tell(QStringLiteral("over %1 %2").arg(a, b),
                     QStringLiteral("draws %1 %2 over %3 %4")
                         .arg(i.object, rectText(i.rect.toRect()), o.object, rectText(o.rect.toRect())));
            }
        }
        // Controls laid over the data window cover none of its texts.
        QWidget* host = dw->widget();
        for (rt::Control* c : m_window->findChildren<rt::Control*>()) {
            QWidget* w = c->widget();
            if (c == dw || c->isDestroyed() || !w || !shown(w, root) || w->isAncestorOf(host) ||
                qobject_cast<rt::dw::DataWindow*>(c) || qobject_cast<rt::GroupBox*>(c) || qobject_cast<rt::TabPage*>(c))
                continue;
            const QRectF over(QRectF(port->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), QSizeF(w->size())));
            if (!view.intersects(over))
                continue;
            // A list's rows scroll under whatever lies over them: no button
            // stands on a grid.
            if (qobject_cast<QPushButton*>(w) && dw->Describe(QStringLiteral("DataWindow.Processing")) == QLatin1String("1")) {
                const QRectF both = over.intersected(view);
                if (both.width() > 3 && both.height() > 3)
                    tell(QStringLiteral("grid ") + c->name(),
                         QStringLiteral("has %1 %2 lying on its rows %3").arg(c->name(), rectText(over.toRect()), rectText(view.toRect())));
            }
            // A control laid over a frame the data window draws lies inside it.
            for (const auto& i : items) {
                if (i.kind != Kind::Shape || !view.intersects(i.rect) ||
                    dw->Describe(i.object + QStringLiteral(".type")).compare(QLatin1String("groupbox"), Qt::CaseInsensitive) != 0)
                    continue;
                const QRectF both = over.intersected(i.rect);
                if (both.width() > 3 && both.height() > 3 && !i.rect.adjusted(-1, -1, 1, 1).contains(over))
                    tell(QStringLiteral("frame %1 %2").arg(c->name(), i.object),
                         QStringLiteral("has %1 %2 sticking out of its frame %3 %4")
                             .arg(c->name(), rectText(over.toRect()), i.object, rectText(i.rect.toRect())));
            }
            for (const auto& i : items) {
                if (i.kind != Kind::Text || !view.intersects(i.rect))
                    continue;
                const QRectF both = over.intersected(inked(i));
                // A picker laid on the column it edits stands for it.
                const QRectF box = over.intersected(i.rect);
                const bool standsFor = !i.object.endsWith(QLatin1String("_t")) &&
                                       box.width() * box.height() >= 0.7 * i.rect.width() * i.rect.height();
                // A button over a record stands beside its fields, never on one.
                const bool onField = qobject_cast<QPushButton*>(w) && box.width() > 3 && box.height() > 3 &&
                                     dw->Describe(i.object + QStringLiteral(".type")).compare(QLatin1String("column"), Qt::CaseInsensitive) == 0;
                if (onField)
                    tell(QStringLiteral("cover %1 %2").arg(c->name(), i.object),
                         QStringLiteral("has %1 %2 lying on its field %3 %4")
                             .arg(c->name(), rectText(over.toRect()), i.object, rectText(i.rect.toRect())));
                else if (!i.text.trimmed().isEmpty() && both.width() > 3 && both.height() > 3 && !standsFor)
                    tell(QStringLiteral("cover %1 %2").arg(c->name(), i.object),
                         QStringLiteral("has %1 %2 lying over its %3 \"%4\" %5")
                             .arg(c->name(), rectText(over.toRect()), i.object, i.text, rectText(i.rect.toRect())));
            }
        }
    }

    // A drop-down field that takes a code (a part, a number its register
    // writes) shows the longest one whole beside its arrow.
    void checkCodeFields(rt::dw::DataWindow* dw)
    {
        if (f_readonly(dw) || !dw->widget()->isEnabled())
            return;
        const long sample = dw->RowCount() == 0 ? dw->store().InsertRow(0) : 0;
        const long row = sample > 0 ? sample : std::max(1L, dw->GetRow());
        if (row < 1 || row > dw->RowCount())
            return;
        const QString before = dw->GetColumnName();
        const int count = dw->Describe(QStringLiteral("DataWindow.Column.Count")).toInt();
        for (int n = 1; n <= count; ++n) {
            const QString name = dw->Describe(QStringLiteral("#%1.name").arg(n));
            if (dw->Describe(name + QStringLiteral(".edit.style")).compare(QLatin1String("dddw"), Qt::CaseInsensitive) != 0 ||
                dw->Describe(name + QStringLiteral(".tabsequence")).toInt() <= 0 ||
                dw->Describe(name + QStringLiteral(".visible")) != QLatin1String("1"))
                continue;
            rt::dw::DataStore* child = dw->GetChild(name);
            if (!child)
                continue;
            const QString data = dw->Describe(name + QStringLiteral(".dddw.datacolumn"));
            const QString code = papercheck::longestCode(child->Describe(data + QStringLiteral(".dbname")),
                                                         child->Describe(data + QStringLiteral(".coltype")).toLower());
            if (code.isEmpty() || dw->SetRow(row) != 1 || dw->SetColumn(name) != 1)
                continue;
            realinput::settle(1);
            auto* line = qobject_cast<QLineEdit*>(dw->editor());
            if (!line || !line->isVisible())
                continue;
            int right = line->contentsRect().right() - line->textMargins().right() - 2;
            for (QWidget* button : line->findChildren<QWidget*>())
                if (button->isVisible() && qobject_cast<QAbstractButton*>(button))
                    right = std::min(right, button->x() - 1);
            const int room = right - (line->contentsRect().left() + line->textMargins().left() + 2);
            const int need = QFontMetrics(line->font()).horizontalAdvance(code);
            if (qEnvironmentVariableIsSet("KIVU_WALK_DEBUG"))
                std::cout << "code field " << m_window->className().toStdString() << " " << name.toStdString() << " "
                          << need << " in " << room << "\n";
            if (need > room)
                add(dw, QStringLiteral("shows %1 \"%2\" (%3 px) in %4 px beside its arrow").arg(name, code).arg(need).arg(room));
        }
        if (!before.isEmpty())
            dw->SetColumn(before);
        dropSample(dw, sample);
    }
    static bool f_readonly(rt::dw::DataWindow* dw)
    {
        return dw->Describe(QStringLiteral("datawindow.readonly")).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
    }

    rt::Window* m_window;
    QString m_size;
    QSize m_room;
    std::vector<Finding> m_found;
    std::vector<QRect> m_drawnCaptions;   // the texts data windows draw, in the window's client
    Paper* m_paper = nullptr;
};

class WindowWalk : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(start()) << session->error().toStdString();
        ASSERT_NO_FATAL_FAILURE(addOperator());
        typeNextLogIn();
        ASSERT_TRUE(session->logIn());
        shots = qEnvironmentVariable("KIVU_WINDOW_SHOTS");
    }
    void TearDown() override
    {
        rt::testing::resetScreenSize();
        ShellFixture::TearDown();
    }

    rt::Frame* openFrame(QSize screen)
    {
        m_screen = screen;
        rt::testing::closeAllWindows();
        rt::testing::setScreenSize(screen.width(), screen.height());
        EXPECT_TRUE(session->openFrame());
        rt::Frame* f = rt::currentFrame();
        if (f) {
            // The screen of the test platform is smaller than the sizes
            // walked: the frame is given the size a maximised frame has.
            f->setWindowState(rt::WindowState::Normal);
            realinput::settle();
            f->widget()->setGeometry(QRect(QPoint(0, 0), screen));
            realinput::settle();
            f->ArrangeSheets(rt::ArrangeTypes::Layer);
        }
        realinput::settle();
        if (f && qEnvironmentVariableIsSet("KIVU_WALK_DEBUG"))
            std::cout << "frame " << f->widget()->width() << "x" << f->widget()->height() << " area "
                      << f->mdiArea()->viewport()->width() << "x" << f->mdiArea()->viewport()->height() << "\n";
        return f;
    }

    // The connection's locks on the embedded database's -shm file, after
    // the step named; said once, for the first step that lost them.
    void checkLocks(const QString& step)
    {
        if (rt::sqlca.DBMS.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) != 0 || locksLost)
            return;
        const QString shm = rt::sqlca.Database + QStringLiteral("-shm");
        const int held = testsupport::locksHeldOn(shm);
        if (held > 0)
            return;
        locksLost = true;
        ADD_FAILURE() << "after " << step.toStdString() << " the connection holds " << held << " locks on " << shm.toStdString();
    }

    void look(rt::Window* w, const QString& size)
    {
        if (w)
            checkLocks(QStringLiteral("opening ") + w->className());
        if (!w || !w->isOpen())
            return;
        realinput::settle(2);
        // A maximised window other than a sheet fills the screen walked (the
        // test platform's own screen is smaller).
        if (!w->isSheet() && w->windowState() == rt::WindowState::Maximized && w->widget()) {
            w->widget()->setGeometry(QRect(QPoint(0, 0), m_screen));
            realinput::settle(1);
        }
        if (w->isSheet())
            if (rt::Frame* f = qobject_cast<rt::Frame*>(w->ParentWindow()))
                f->ArrangeSheets(rt::ArrangeTypes::Layer), realinput::settle(1);
        for (Finding& f : Inspector(w, size, roomOf(w), paperNow).run()) {
            if (w->inherits("base::w_date_range_list"))
                f.frame = QStringLiteral("w_date_range_list");
            found.push_back(std::move(f));
        }
        seen.insert(w->className().toLower());
        seenNow.insert(w->className().toLower());
        if (!shots.isEmpty()) {
            QDir().mkpath(shots + QLatin1Char('/') + size);
            QWidget* g = w->widget();
            if (g)
                g->grab().save(QStringLiteral("%1/%2/%3.png").arg(shots, size, w->className()));
        }
    }

    // The client size a window may have: a sheet the frame's sheet area less
    // its own frame, another window the screen less a title bar and border.
    QSize roomOf(rt::Window* w) const
    {
        QWidget* client = w->client();
        if (!client)
            return {};
        QWidget* outer = w->widget();
        for (QWidget* p = client; p; p = p->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) {
                if (auto* mdi = sub->mdiArea())
                    return mdi->viewport()->size() - (sub->size() - client->size());
                return {};
            }
        const QSize chrome = outer && outer != client ? outer->size() - client->size() : QSize();
        return m_screen - chrome - QSize(8, 40);
    }

    // Opens a class the way it is opened, looks at it (a response window
    // while it is open) and closes what it opened.
    void walkClass(const QString& cls, const QString& size, rt::Frame* frame)
    {
        bool looked = false;
        rt::testing::onNextResponseWindow([&, size](rt::Window& w) {
            looked = true;
            look(&w, size);
        });
        rt::Window* opened = nullptr;
        rt::Window* parent = frame->GetActiveSheet();
        rt::Open(cls, parent ? parent : frame, &opened);
        if (!looked) {
            rt::testing::reset(); // the queued answer was not taken
            look(opened, size);
        }
        closeAllBut(frame);
    }

    // A dialog that works on its opener's data window (filter, sort, print
    // preview), opened from the sheet in front with its grid as the
    // sheet's toolbar opens it.
    void walkWithGrid(const QString& cls, const QString& size, rt::Frame* frame, bool asColumns)
    {
        rt::Window* sheet = frame->GetActiveSheet();
        rt::dw::DataWindow* grid = nullptr;
        if (sheet)
            for (rt::dw::DataWindow* dw : sheet->findChildren<rt::dw::DataWindow*>())
                if (dw->visible() && dw->widget() && dw->widget()->isVisible()) {
                    grid = dw;
                    break;
                }
        if (!grid)
            return;
        if (grid->RowCount() == 0)
            grid->InsertRow(0);   // the dialogs refuse an empty grid
        // The column dialogs take the grid with the columns they offer.
        rt::Parm parm(static_cast<rt::PowerObject*>(grid));
        if (asColumns) {
            base::rpt_s_column columns;
            columns.adw = grid;
            const int count = grid->Describe(QStringLiteral("DataWindow.Column.Count")).toInt();
            for (int n = 1; n <= count && n <= 4; ++n) {
                const QString name = grid->Describe(QStringLiteral("#%1.name").arg(n));
                columns.code << name;
                columns.name << grid->Describe(name + QStringLiteral("_t.text"));
                columns.sql << QString();
                columns.sqlflag << QStringLiteral("N");
            }
            parm = rt::Parm(columns);
        }
        bool looked = false;
        rt::testing::onNextResponseWindow([&, size](rt::Window& w) {
            looked = true;
            look(&w, size);
            if (paperNow && cls == QLatin1String("w_printview"))
                printIntoTheDatabasesFolder(w);
        });
        rt::Window* opened = nullptr;
        rt::OpenWithParm(cls, parm, sheet, &opened);
        if (!looked) {
            rt::testing::reset();
            look(opened, size);
        }
        closeAllBut(frame);
    }

    // The print dialog of a list's preview, its output file typed into the
    // database's folder and the file chooser beside it opened there, as a
    // clerk who prints a list into a file beside the database does: the
    // chooser lists the folder's files, the database's own among them, and
    // learns their types. Then Esc in each.
    void printIntoTheDatabasesFolder(rt::Window& preview)
    {
        auto* p = qobject_cast<base::w_preview_base*>(&preview);
        if (!p || !p->cb_print || rt::sqlca.DBMS.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) != 0)
            return;
        const QString folder = QFileInfo(rt::sqlca.Database).absolutePath();
        const QString shm = rt::sqlca.Database + QStringLiteral("-shm");
        bool listed = false;
        auto modal = [](auto*& dialog) {
            using D = std::remove_pointer_t<std::remove_reference_t<decltype(dialog)>>;
            return QTest::qWaitFor([&] { return (dialog = qobject_cast<D*>(QApplication::activeModalWidget())); }, 10000);
        };
        QTimer::singleShot(0, [&] {
            QPrintDialog* dialog = nullptr;
            if (!modal(dialog))
                return;
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* browse = dialog->findChild<QToolButton*>(QStringLiteral("fileBrowser"));
            if (file && browse && file->isEnabled()) {
                QTest::qWaitFor([&] { return realinput::keyWindow() == dialog->windowHandle(); }, 10000);
                file->setFocus(Qt::OtherFocusReason);
                realinput::key(Qt::Key_A, Qt::ControlModifier);
                realinput::type(folder + QStringLiteral("/列表.pdf"));
                QTimer::singleShot(0, [&] {
                    QFileDialog* chooser = nullptr;
                    if (!modal(chooser))
                        return;
                    auto* files = chooser->findChild<QFileSystemModel*>();
                    // The -shm listed with its type: the chooser has looked at it.
                    listed = files && QTest::qWaitFor([&] {
                        const QModelIndex i = files->index(shm);
                        return i.isValid() && !files->type(i).isEmpty();
                    }, 10000);
                    chooser->reject();
                });
                realinput::click(browse);
            }
            dialog->reject();
        });
        rt::setInteractive(true);
        QTest::mouseClick(p->cb_print->widget(), Qt::LeftButton);
        rt::setInteractive(false);
        EXPECT_TRUE(listed) << "the print dialog's chooser listed " << folder.toStdString();
        checkLocks(QStringLiteral("the print dialog's file chooser in the database's folder"));
    }

    void closeAllBut(rt::Frame* frame)
    {
        for (int round = 0; round < 3; ++round) {
            const QList<rt::Window*> open = rt::WindowRegistry::openWindows();
            bool any = false;
            for (auto it = open.rbegin(); it != open.rend(); ++it)
                if (*it != frame && rt::IsValid(*it) && (*it)->isOpen()) {
                    any = true;
                    rt::Close(*it);
                }
            realinput::settle(1);
            if (!any)
                break;
        }
        checkLocks(QStringLiteral("closing the windows"));
    }

    QString shots;
    bool locksLost = false;
    Paper paper;
    Paper* paperNow = nullptr;   // what the windows print is looked at once, at the first size
    std::vector<Finding> found;
    std::set<QString> seen;
    std::set<QString> seenNow;   // at the screen size walked now
    QSize m_screen;
};

// The frame is looked at as it stands, not opened again.
const std::set<QString>& notWalked()
{
    static const std::set<QString> s{QStringLiteral("w_mdi_main")};
    return s;
}

// What is known and not yet mended (window, control or "" for the whole
// window, and the finding's whole text); any other finding fails the walk.
// Take a line out once its window is mended.
bool known(const Finding& f)
{
    struct Known {
        QString window, control, what;
    };
    static const std::vector<Known> list{
        // The schedule's run whose remark grows taller than a page runs on
        // to the next page; the one line the page's foot cuts through is
        // half shown at the foot of the first page and at the top of the
        // second, and whole in the file's text.
        {QStringLiteral("w_scheduling_every"), QStringLiteral("dw_print"),
         QStringLiteral("on paper has 1 word(s) in the text of page 1 that the page does not show whole, such as \"长长长长长\"")},
        {QStringLiteral("w_scheduling_every"), QStringLiteral("dw_print"),
         QStringLiteral("on paper has 1 word(s) in the text of page 2 that the page does not show whole, such as \"长长长长长\"")},
    };
    for (const Known& k : list)
        if ((f.window.compare(k.window, Qt::CaseInsensitive) == 0 || f.frame == k.window) &&
            (k.control.isEmpty() || f.control == k.control) && f.what == k.what)
            return true;
    return false;
}

TEST_F(WindowWalk, EveryWindowLooksFinishedAtBothScreenSizes)
{
    for (const QSize screen : {QSize(1600, 1000), QSize(1024, 768)}) {
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        seenNow.clear();
        paperNow = seen.empty() ? &paper : nullptr;
        rt::Frame* frame = openFrame(screen);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(rt::sqlca.DBMS.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) != 0 ||
                    testsupport::locksHeldOn(rt::sqlca.Database + QStringLiteral("-shm")) > 0)
            << "the connection holds its locks to begin with";
        look(frame, size);

        // Every menu entry that opens a register.
        std::vector<rt::Menu*> items;
        std::function<void(rt::Menu*)> gather = [&](rt::Menu* m) {
            for (rt::Menu* i : m->items()) {
                if (i->items().isEmpty())
                    items.push_back(i);
                else
                    gather(i);
            }
        };
        gather(frame->menu());
        for (rt::Menu* item : items) {
            const QString name = item->name();
            if (name == QLatin1String("m_exit") || item->parentMenu() == frame->menu()->findItem(QStringLiteral("m_window")))
                continue;
            frame->menu()->clickItem(name);
            realinput::settle(2);
            checkLocks(QStringLiteral("the menu's ") + name);
            if (rt::Window* s = frame->GetActiveSheet())
                look(s, size);
            closeAllBut(frame);
        }

        // Every other window class, from the board in front.
        app::openRegister(QStringLiteral("w_sheet_pelk"));
        for (const QString& cls : rt::WindowRegistry::classNames()) {
            if (notWalked().count(cls.toLower()))
                continue;
            if (rt::WindowRegistry::findOpen(cls))
                continue;
            walkClass(cls, size, frame);
            if (!rt::WindowRegistry::findOpen(QStringLiteral("w_sheet_pelk")))
                app::openRegister(QStringLiteral("w_sheet_pelk"));
        }

        // The dialogs that close when opened alone, from a register list's
        // grid.
        for (const QString& cls : rt::WindowRegistry::classNames()) {
            if (notWalked().count(cls.toLower()) || seenNow.count(cls.toLower()))
                continue;
            for (const bool asColumns : {false, true}) {
                if (seenNow.count(cls.toLower()))
                    break;
                closeAllBut(frame);
                app::openRegister(QStringLiteral("w_car_gas_register_list"));
                realinput::settle(2);
                walkWithGrid(cls, size, frame, asColumns);
            }
        }
        rt::testing::closeAllWindows();
    }

    // Anything that opened neither alone nor from a grid.
    for (const QString& cls : rt::WindowRegistry::classNames())
        if (!notWalked().count(cls.toLower()) && !seen.count(cls.toLower()))
            std::cout << cls.toStdString() << " does not open on its own\n";

    int known_ = 0;
    for (const Finding& f : found) {
        if (known(f)) {
            ++known_;
            if (qEnvironmentVariableIsSet("KIVU_WALK_DEBUG"))
                std::cout << "known: " << f.text().toStdString() << "\n";
            continue;
        }
        ADD_FAILURE() << f.text().toStdString();
    }
    if (known_)
        std::cout << known_ << " known findings left\n";
}

} // namespace
