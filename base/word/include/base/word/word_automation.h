#pragma once
// A small automation layer in the shape of the word processor's object
// model: the application, its documents with page set-up, background,
// floating shapes (text boxes, lines, AutoShapes, pictures) and tables, and
// the selection with its font, paragraph format, typing, page breaks and
// moves. It keeps the document in memory and writes a real .docx
// (WordprocessingML) when saved.
//
// Positions and sizes are in points, measured from the page's top-left
// corner. Colours are numbers laid out as red + green*256 + blue*65536.
#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace base::word {

// Published constants of the word processor that the exports pass.
constexpr int msoTextOrientationHorizontal = 1;
constexpr int msoShapeRectangle = 1, msoShapeRoundedRectangle = 5, msoShapeOval = 9;
constexpr int msoLineSolid = 1, msoLineDash = 4;
constexpr int wdAlignParagraphLeft = 0, wdAlignParagraphCenter = 1, wdAlignParagraphRight = 2;
constexpr int wdLineSpaceExactly = 4;
constexpr int wdGoToPage = 1, wdGoToAbsolute = 1;
constexpr int wdPageBreak = 1;
constexpr int wdCell = 12;

struct Font {
    QString name;
    double size = 10.5;
    bool bold = false, italic = false, underline = false;
    long color = 0;
    int widthPercent = 100; // the characters' width (a figure narrowed into its box)
};

struct ParagraphFormat {
    int alignment = wdAlignParagraphLeft;
    int lineSpacingRule = 0; // 0: single
    double lineSpacing = 12;
};

struct Shape {
    enum class Kind { TextBox, Line, AutoShape, Picture };
    Kind kind = Kind::TextBox;
    int autoShapeType = msoShapeRectangle;
    int page = 1;                      // the page the shape was added on
    double left = 0, top = 0, width = 0, height = 0; // a line: begin x, begin y, end x, end y
    bool lineVisible = true;
    double lineWeight = 0.75;
    long lineColor = 0;
    int dashStyle = msoLineSolid;
    bool fillVisible = true;
    long fillColor = 0xFFFFFF;
    double marginLeft = 7.2, marginRight = 7.2, marginTop = 3.6, marginBottom = 3.6;
    QString text;                      // a text box's text
    bool wordWrap = true;              // false: its text stays on one line (textframe.wordwrap)
    Font font;
    ParagraphFormat paragraph;
    QByteArray picture;                // a picture's bytes
    QString pictureSuffix;             // "png", "jpeg", "gif", "bmp", "emf", "wmf"
};

struct Table {
    int page = 1;
    int rows = 0, columns = 0;
    std::vector<QString> cells;        // row by row
    QString& cell(int row, int column) { return cells[static_cast<size_t>((row - 1) * columns + column - 1)]; }
    const QString& cell(int row, int column) const
    {
        return cells[static_cast<size_t>((row - 1) * columns + column - 1)];
    }
};

struct PageSetup {
    double topMargin = 72, leftMargin = 90, bottomMargin = 72, rightMargin = 90;
    double pageWidth = 595.3, pageHeight = 841.9; // A4
};

struct Background {
    long color = 0xFFFFFF;
    bool visible = false;
    bool solid = false;
};

class Application;

class Document {
public:
    PageSetup pageSetup;
    Background background;

    int pageCount() const { return m_pages; }
    const std::vector<Shape>& shapes() const { return m_shapes; }
    const std::vector<Table>& tables() const { return m_tables; }

    // Shapes are added on the page where the selection stands; each returns
    // the new shape's index (for Application::selectShape), or -1.
    int addTextBox(int orientation, double left, double top, double width, double height);
    int addLine(double beginX, double beginY, double endX, double endY);
    int addShape(int type, double left, double top, double width, double height);
    // Embeds the picture file; -1 (lastError says why) when it cannot be read.
    int addPicture(const QString& fileName, bool linkToFile, bool saveWithDocument, double left, double top,
                   double width, double height);
    // A table of rows x columns at the selection; the selection goes to its
    // first cell.
    int addTable(int rows, int columns);

    Shape* shape(int index);
    // Writes the document as a .docx; false (and *error) when it cannot.
    bool saveAs(const QString& path, QString* error = nullptr) const;
    // The document's WordprocessingML main part (word/document.xml).
    QByteArray documentXml() const;
    QString lastError() const { return m_error; }

private:
    friend class Application;
    explicit Document(Application* app) : m_app(app) {}
    Application* m_app;
    int m_pages = 1;
    std::vector<Shape> m_shapes;
    std::vector<Table> m_tables;
    QString m_error;
};

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    bool visible = false;

    Document& addDocument();                 // documents.add: the new active document
    Document* activeDocument();
    int documentCount() const { return static_cast<int>(m_docs.size()); }

    // The selection.
    int selectionPage() const { return m_page; }
    void selectShape(int index);             // shape.select
    Shape* selectedShape();                  // selection.shaperange (null when none)
    Font& font();                            // selection.font
    ParagraphFormat& paragraphFormat();      // selection.paragraphformat
    void typeText(const QString& text);
    void typeBackspace();
    void insertBreak(int type);              // wdPageBreak: one more page, selection on it
    bool goTo(int what, int which, int count); // wdGoToPage, wdGoToAbsolute, page
    void moveRight(int unit);                // wdCell: next table cell
    void moveLeft(int unit);
    int tableRow() const { return m_row; }
    int tableColumn() const { return m_col; }

private:
    friend class Document;
    std::vector<std::unique_ptr<Document>> m_docs;
    int m_page = 1;
    int m_shape = -1;
    int m_table = -1, m_row = 0, m_col = 0;
    Font m_looseFont;
    ParagraphFormat m_looseParagraph;
};

} // namespace base::word
