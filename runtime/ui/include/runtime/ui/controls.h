#pragma once
// The runtime's basic controls. Each takes its parent (a window, tab page
// or user object) and its name; a descendant class passes its own class
// name. Events raised by the user's actions only (a script that sets a
// value raises nothing), as the 4GL does:
//   CommandButton, PictureButton   clicked
//   StaticText, Picture            clicked, doubleclicked
//   SingleLineEdit, EditMask,
//   MultiLineEdit                  modified (text changed, then Enter or focus left)
//   DropDownListBox                selectionchanged (index), modified (allowedit)
//   ListBox                        selectionchanged (index), doubleclicked (index)
//   CheckBox, RadioButton          clicked
// List positions are 1-based; 0 means none.
#include "runtime/ui/control.h"
#include "runtime/value.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace rt {

enum class Alignment { Left, Center, Right };

class CommandButton : public Control {
    Q_OBJECT
public:
    explicit CommandButton(PowerObject* parent, const QString& name = {},
                           const QString& className = QStringLiteral("commandbutton"));
    QString text() const override;
    void setText(const QString& text) override;
    // Enter in the window clicks the default button.
    bool isDefault() const;
    void setDefault(bool on);
    QPushButton* button() const;

protected:
    // Enter (or Return) on the button that has the focus clicks it, as Space
    // does, whichever button is the window's default.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class PictureButton : public CommandButton {
    Q_OBJECT
public:
    explicit PictureButton(PowerObject* parent, const QString& name = {},
                           const QString& className = QStringLiteral("picturebutton"));
    QString pictureName() const { return m_picture; }
    void setPictureName(const QString& name);
    QString disabledName() const { return m_disabled; }
    void setDisabledName(const QString& name);

private:
    void applyIcon();
    QString m_picture, m_disabled;
};

class StaticText : public Control {
    Q_OBJECT
public:
    explicit StaticText(PowerObject* parent, const QString& name = {},
                        const QString& className = QStringLiteral("statictext"));
    QString text() const override;
    void setText(const QString& text) override;
    void setAlignment(Alignment a);
    QLabel* label() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class SingleLineEdit : public Control {
    Q_OBJECT
public:
    explicit SingleLineEdit(PowerObject* parent, const QString& name = {},
                            const QString& className = QStringLiteral("singlelineedit"));
    QString text() const override;
    void setText(const QString& text) override;
    // Most bytes the user may type (a Chinese character counts two); 0: no limit.
    int limit() const { return m_limit; }
    void setLimit(int bytes);
    bool password() const;
    void setPassword(bool on);
    bool displayOnly() const;
    void setDisplayOnly(bool on);
    void setAlignment(Alignment a);
    int SelectText(int start, int length);   // 1-based start
    QString SelectedText() const;
    QLineEdit* lineEdit() const;

protected:
    void focusLost() override;

private:
    void userEdited();
    void finishEdit();
    int m_limit = 0;
    bool m_dirty = false;
};

// An edit with a mask. String masks use # (digit), a (letter or digit), x
// (anything), ! (upper case), ^ (lower case); date and time masks yyyy yy mm
// dd hh mm ss; number masks # and 0 with , and . ("###,###.00").
enum class MaskDataType { String, Date, DateTime, Time, Numeric, Decimal };

class EditMask : public Control {
    Q_OBJECT
public:
    explicit EditMask(PowerObject* parent, const QString& name = {},
                      const QString& className = QStringLiteral("editmask"));
    void setMask(const QString& mask, MaskDataType type);
    QString mask() const { return m_mask; }
    MaskDataType maskDataType() const { return m_type; }
    // The text as shown ("2024-03-05", "1,234.50").
    QString text() const override;
    void setText(const QString& text) override;
    // The data: a Date/DateTime/Time/Decimal/Double/String Value; null when
    // the text does not hold a complete value.
    Value GetData() const;
    int SetData(const Value& v);
    bool displayOnly() const;
    void setDisplayOnly(bool on);
    QLineEdit* lineEdit() const;
    // Whether the text is one the mask holds. A number mask takes every key
    // typed, so that nothing typed is lost without a word; a text that is
    // no figure ("1e5", "1.2.3", "abc"), or that has more digits or places
    // than the mask shows, is kept as typed for the clerk to mend, reads as
    // no value, and is for the window to refuse.
    bool holdsText() const;

protected:
    void focusLost() override;

private:
    QString qtDateFormat() const;
    QString formatNumber(double v) const;
    bool m_dirty = false;
    QString m_mask;
    MaskDataType m_type = MaskDataType::String;
};

class MultiLineEdit : public Control {
    Q_OBJECT
public:
    explicit MultiLineEdit(PowerObject* parent, const QString& name = {},
                           const QString& className = QStringLiteral("multilineedit"));
    QString text() const override;
    void setText(const QString& text) override;
    int limit() const { return m_limit; }
    void setLimit(int bytes);
    bool displayOnly() const;
    void setDisplayOnly(bool on);
    QPlainTextEdit* editor() const;

protected:
    void focusLost() override;

private:
    int m_limit = 0;
    bool m_dirty = false;
    bool m_setting = false;
};

class DropDownListBox : public Control {
    Q_OBJECT
public:
    explicit DropDownListBox(PowerObject* parent, const QString& name = {},
                             const QString& className = QStringLiteral("dropdownlistbox"));
    int AddItem(const QString& item);              // position of the new item
    int InsertItem(const QString& item, int index); // before index
    int DeleteItem(int index);                      // items left, or -1
    int Reset();
    int TotalItems() const;
    // The first item from start+1 on whose text is item (case ignored), or
    // else begins with it; selects it and answers its position, 0 if none.
    int SelectItem(const QString& item, int start = 0);
    int SelectItem(int index);                      // 0 clears the selection
    int FindItem(const QString& text, int start = 0) const; // begins with; -1 if none
    QString Text(int index) const;                  // "" out of range
    int selectedIndex() const;
    QString text() const override;                  // the selected (or typed) text
    void setText(const QString& text) override;
    QStringList items() const;
    void setItems(const QStringList& items);
    bool allowEdit() const;
    void setAllowEdit(bool on);
    bool sorted() const { return m_sorted; }
    void setSorted(bool on);
    QComboBox* comboBox() const;
    // One line high; the rest of the given height is the open list's.
    int shownHeight(int pixels) const override;

protected:
    void focusLost() override;

private:
    int place(const QString& item) const;
    bool m_sorted = false;
    bool m_dirty = false;
};

class ListBox : public Control {
    Q_OBJECT
public:
    explicit ListBox(PowerObject* parent, const QString& name = {},
                     const QString& className = QStringLiteral("listbox"));
    int AddItem(const QString& item);
    int InsertItem(const QString& item, int index);
    int DeleteItem(int index);
    int Reset();
    int TotalItems() const;
    int SelectItem(const QString& item, int start = 0);
    int SelectItem(int index);
    int FindItem(const QString& text, int start = 0) const;
    QString Text(int index) const;
    int SelectedIndex() const;
    QString SelectedItem() const;
    int TotalSelected() const;
    int SetState(int index, bool selected);
    bool State(int index) const;
    QStringList items() const;
    void setItems(const QStringList& items);
    bool multiSelect() const;
    void setMultiSelect(bool on);
    bool sorted() const { return m_sorted; }
    void setSorted(bool on);
    QListWidget* list() const;

private:
    int place(const QString& item) const;
    bool m_sorted = false;
    bool m_setting = false;
};

class CheckBox : public Control {
    Q_OBJECT
public:
    explicit CheckBox(PowerObject* parent, const QString& name = {},
                      const QString& className = QStringLiteral("checkbox"));
    QString text() const override;
    void setText(const QString& text) override;
    bool checked() const;
    void setChecked(bool on);
    bool threeState() const;
    void setThreeState(bool on);
    bool thirdState() const;
    void setThirdState(bool on);
    QCheckBox* checkBox() const;
};

class RadioButton : public Control {
    Q_OBJECT
public:
    explicit RadioButton(PowerObject* parent, const QString& name = {},
                         const QString& className = QStringLiteral("radiobutton"));
    QString text() const override;
    void setText(const QString& text) override;
    bool checked() const;
    void setChecked(bool on);
    // Automatic radio buttons clear the others of their group box.
    bool automatic() const { return m_automatic; }
    void setAutomatic(bool on) { m_automatic = on; }
    QRadioButton* radioButton() const;
    void joinGroup(QButtonGroup* group);

private:
    bool m_automatic = true;
};

class GroupBox : public Control {
    Q_OBJECT
public:
    explicit GroupBox(PowerObject* parent, const QString& name = {},
                      const QString& className = QStringLiteral("groupbox"));
    QString text() const override;
    void setText(const QString& text) override;
    QGroupBox* groupBox() const;
};

class Picture : public Control {
    Q_OBJECT
public:
    explicit Picture(PowerObject* parent, const QString& name = {},
                     const QString& className = QStringLiteral("picture"));
    QString pictureName() const { return m_picture; }
    // A missing file shows nothing, without an error.
    void setPictureName(const QString& name);
    bool hasPicture() const;
    // The control takes the picture's own size.
    bool originalSize() const { return m_originalSize; }
    void setOriginalSize(bool on);
    QLabel* label() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyPicture();
    QString m_picture;
    bool m_originalSize = false;
};

} // namespace rt
