/*
 * A city chooser screen that lists cities in a table, tells its delegate which one was picked and
 * remembers it in the preferences under "cityString". Section 0 always holds the fixed served
 * cities set up when the view loads. getCityData appends one section per initial letter, read from
 * an XML resource. creatRight adds a column of letter buttons that scroll the table to those
 * sections. The section titles and city lists are kept as two parallel lists, index for index, and
 * every table callback reads them through value(), so an index out of range gives an empty result
 * instead of failing.
 */
#include "CityViewController.h"

#include "CityViewControllerDelegate.h"
#include "ServedCity.h"

#include "platform/Device.h"
#include "platform/Preferences.h"
#include "platform/TableViewCell.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QXmlStreamReader>

namespace {

// Grey with each colour channel at 182/255, shared by the section headers and the letter column.
const QColor kSectionGrey = QColor::fromRgbF(182 / 255.0, 182 / 255.0, 182 / 255.0, 1.0);

// Copies the widget's font and changes only the pixel size, so the family and style follow the
// widget.
QFont systemFont(const QWidget *w, int size)
{
    QFont f = w->font();
    f.setPixelSize(size);
    return f;
}

} // namespace

CityViewController::CityViewController(QObject *parent) : BVBaseViewController(parent) {}

CityViewController::~CityViewController() = default;

void CityViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("切换城市"));
    if (tabBar())
        tabBar()->hide();

    // These assignments replace both lists, so letter sections from getCityData survive only if it
    // runs after this.
    m_sectionArray = {QStringLiteral("热门城市")};
    m_dataArray = {{QStringLiteral("金华市"), QStringLiteral("义乌市"), QStringLiteral("丽水市"),
                    QStringLiteral("衢州市")}};

    QWidget *root = view();
    // The table takes the root view's full width and its height less 64 pixels.
    _tableView =
        new TableView(QRect(0, 0, root->width(), root->height() - 64), TableView::Style::Plain, root);
    _tableView->setObjectName(QStringLiteral("cityTable"));
    _tableView->setShowsVerticalScrollIndicator(false);
    _tableView->setDataSource(this);
    _tableView->setDelegate(this);
    // An empty footer: no separator lines below the last city.
    _tableView->setTableFooterView(new QWidget);
    _tableView->reloadData();
    _tableView->show();
    _tableView->raise();

    // The base screen's back button is already the chooser's: the same picture,
    // size and insets, and its action comes here through leftNavItemClick().
    if (QPushButton *back = leftButton()) {
        back->setAccessibleName(QStringLiteral("返回"));
        setLeftBarButton(back);
    }
}

void CityViewController::leftNavItemClick()
{
    dismissViewController(true);
}

int CityViewController::numberOfSectionsInTableView(TableView *)
{
    return int(m_dataArray.size());
}

int CityViewController::tableViewNumberOfRowsInSection(TableView *, int section)
{
    return int(m_dataArray.value(section).size());
}

TableViewCell *CityViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                  const IndexPath &indexPath)
{
    // The selection style is set only when a cell is created; the text and accessible name are set
    // on every call because a reused cell may still show another city.
    const QString identifier = QStringLiteral("cell");
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new TableViewCell(identifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    // A row or section out of range gives an empty name, not a failure.
    const QString city = m_dataArray.value(indexPath.section).value(indexPath.row);
    cell->setObjectName(QStringLiteral("cityCell"));
    cell->setAccessibleName(city);
    cell->textLabel()->setFont(systemFont(cell, 13));
    cell->textLabel()->setText(city);
    return cell;
}

// Matches the 20-pixel height of the view that tableViewViewForHeaderInSection builds.
double CityViewController::tableViewHeightForHeaderInSection(TableView *, int)
{
    return 20;
}

QWidget *CityViewController::tableViewViewForHeaderInSection(TableView *tableView, int section)
{
    // Each call builds a new header as wide as the viewport; the plain text format keeps a title
    // from being read as rich text.
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("sectionHeader"));
    header->resize(tableView->viewport()->width(), 20);
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, kSectionGrey);
    header->setPalette(pal);
    auto *label = new QLabel(header);
    label->setObjectName(QStringLiteral("sectionTitle"));
    label->setGeometry(13, 0, 250, 20);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("background:transparent;color:black;"));
    label->setFont(systemFont(label, 12));
    label->setText(m_sectionArray.value(section));
    return header;
}

void CityViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    const int row = indexPath.row;
    const QString name = m_dataArray.value(indexPath.section).value(row);
    // The QPointer lets the completion notice if the controller was destroyed before the dismissal
    // finished, and the row and name are copied in for the same reason.
    QPointer<CityViewController> self(this);
    // The delegate hears of the choice only once the chooser has gone.
    dismissViewController(true, [self, row, name] {
        if (!self)
            return;
        // The stored preference and the delegate both receive the name after
        // ServedCity::withCitySuffix. The delegate gets only the row, so row 0 of a letter section
        // and row 0 of the served cities look the same to it.
        const QString city = ServedCity::withCitySuffix(name);
        Preferences &prefs = Preferences::standardUserDefaults();
        prefs.setObject(city, QStringLiteral("cityString"));
        prefs.synchronize();
        if (CityViewControllerDelegate *d = self->delegate())
            d->selectedNmuber(row, city);
    });
}

CityViewControllerDelegate *CityViewController::delegate() const
{
    // A delegate that was set as a QObject is answered as null once m_delegateObject no longer
    // holds it; any other delegate is returned as it was set.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void CityViewController::setDelegate(CityViewControllerDelegate *delegate)
{
    m_delegate = delegate;
    // The dynamic_cast gives null for a delegate that is not a QObject, or for a null delegate,
    // and m_delegateIsObject records which case applies.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

// Drops duplicates but keeps the order of first appearance, so ["B","A","B"] becomes ["B","A"].
QStringList CityViewController::arrayWithMemberIsOnly(const QStringList &array)
{
    QStringList out;
    for (const QString &s : array)
        if (!out.contains(s))
            out.append(s);
    return out;
}

// Each "string-array" element starts a new list, and its "item" texts are added to the newest
// list; items before the first array are ignored. Nothing changes if the file will not open, the
// XML is broken or it has fewer than two arrays. Each call appends the sections again.
void CityViewController::getCityData()
{
    QFile file(QStringLiteral(":/city_array.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QList<QStringList> arrays;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("string-array"))
            arrays.append(QStringList());
        else if (xml.isStartElement() && xml.name() == QLatin1String("item") && !arrays.isEmpty())
            arrays.last().append(xml.readElementText().trimmed());
    }
    if (xml.hasError() || arrays.size() < 2)
        return;
    // Letters and names pair by index, and entries past the shorter list are dropped. Letters
    // [B,A,B] with names [x,y,z] give section B with [x,z], then section A with [y]. Sections
    // follow the order in which letters first appear, not alphabetical order.
    const QStringList letters = arrays.at(0);
    const QStringList names = arrays.at(1);
    const QStringList titles = arrayWithMemberIsOnly(letters);
    // Titles and lists stay paired: each letter's title goes with its section,
    // after the served cities.
    for (const QString &letter : titles) {
        QStringList section;
        for (int i = 0; i < letters.size() && i < names.size(); ++i)
            if (letters.at(i) == letter)
                section.append(names.at(i));
        m_sectionArray.append(letter);
        m_dataArray.append(section);
    }
    if (_tableView)
        _tableView->reloadData();
}

void CityViewController::creatRight()
{
    QWidget *root = view();
    QStringList letters;
    // Starts at 1 to skip the served-city section. This needs getCityData to have run first, or
    // the column is empty and zero pixels high.
    for (int i = 1; i < m_sectionArray.size(); ++i)
        letters.append(m_sectionArray.at(i));
    auto *column = new QWidget(root);
    column->setObjectName(QStringLiteral("cityIndex"));
    // The column is 20 pixels wide, sits 25 pixels from the screen's right edge and gives each
    // letter 10 pixels; every call adds another column.
    column->setGeometry(Device::screenWidth() - 25, 0, 20, int(letters.size()) * 10);
    column->setAutoFillBackground(true);
    QPalette pal = column->palette();
    pal.setColor(QPalette::Window, kSectionGrey);
    column->setPalette(pal);
    for (int i = 0; i < letters.size(); ++i) {
        auto *button = new QPushButton(letters.at(i), column);
        button->setObjectName(QStringLiteral("cityIndexButton"));
        button->setProperty("tag", i);
        button->setFlat(true);
        button->setFont(systemFont(button, 14));
        button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:black;}"));
        button->setGeometry(0, i * 10, 20, 10);
        connect(button, &QPushButton::clicked, this, [this, button] { rightButton(button); });
    }
    column->show();
    column->raise();
}

void CityViewController::rightButton(QWidget *sender)
{
    if (!sender || !_tableView)
        return;
    // Tag i is the i-th letter, the section after the served cities.
    const int section = sender->property("tag").toInt() + 1;
    _tableView->scrollToRowAtIndexPath({section, 0});
    _tableView->reloadData();
}
