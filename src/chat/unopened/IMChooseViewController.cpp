/*
 * Shows records in the 27 collation sections and lets the member pick some of them, then hands the
 * picks to the delegate. viewDidLoad builds the right bar button and the table, runs
 * viewDidLoadBlock, then calls loadDataSource. loadDataSource asks the delegate for records, and
 * sortRecords splits them into sections. The table callbacks read m_dataSource by section and row.
 * Taps add index paths to m_selectedIndexPaths, and doneAction turns those paths back into records
 * and pops the screen.
 */
#include "IMChooseViewController.h"

#include "app/HUD.h"
#include "chat/ChineseToPinyin.h"
#include "platform/NavigationController.h"
#include "platform/TableViewCell.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

IMChooseViewController::IMChooseViewController(QObject *parent) : ViewController(parent) {}

IMChooseViewController::~IMChooseViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

QStringList IMChooseViewController::collationSectionTitles()
{
    QStringList titles;
    for (char c = 'A'; c <= 'Z'; ++c)
        titles << QString(QLatin1Char(c));
    titles << QStringLiteral("#");
    return titles;
}

void IMChooseViewController::viewDidLoad()
{
    QWidget *root = view();
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("chooseButton"));
    button->setFlat(true);
    button->setFixedSize(60, 40);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:white;}"));
    // With defaultEditing the button only finishes. Otherwise it is checkable, so chooseAction can
    // read its checked state to switch between picking and finishing.
    if (defaultEditing) {
        button->setText(QStringLiteral("完成"));
        connect(button, &QPushButton::clicked, this, &IMChooseViewController::doneAction);
    } else {
        button->setText(QStringLiteral("选择"));
        button->setCheckable(true);
        connect(button, &QPushButton::clicked, this, &IMChooseViewController::chooseAction);
    }
    setRightBarButton(button);
    m_button = button;
    auto *table = new TableView(root->rect(), TableView::Style::Plain, root);
    table->setObjectName(QStringLiteral("chooseTable"));
    table->setDataSource(this);
    table->setDelegate(this);
    auto *footer = new QWidget;
    footer->resize(0, 0);
    table->setTableFooterView(footer);
    table->show();
    m_tableView = table;
    m_editing = defaultEditing;
    // Runs after the table exists but before loading, so the block can set the comparison blocks
    // that sortRecords and the cells read.
    if (viewDidLoadBlock)
        viewDidLoadBlock(this);
    loadDataSource();
}

void IMChooseViewController::loadDataSource()
{
    // Loading needs a delegate that answers; a missing delegate or std::nullopt leaves the list
    // empty and the table unreloaded.
    if (!m_delegate)
        return;
    const std::optional<QVariantList> records = m_delegate->viewControllerLoadDataSource(this);
    if (!records)
        return;
    showHudInView(this, view(), QStringLiteral("加载数据..."));
    // Appends the sections to whatever m_dataSource already holds, so each section's index matches
    // m_sectionTitles only on the first load.
    m_dataSource.append(sortRecords(*records));
    hideHud(this);
    if (m_tableView)
        m_tableView->reloadData();
}

QList<QVariantList> IMChooseViewController::sortRecords(const QVariantList &records)
{
    // Without objectComparisonStringBlock no record is placed, so every one of the 27 sections
    // stays empty.
    m_sectionTitles = collationSectionTitles();
    QList<QVariantList> sections(m_sectionTitles.size());
    if (objectComparisonStringBlock) {
        for (const QVariant &record : records) {
            const QString title =
                ChineseToPinyin::sortSectionTitle(objectComparisonStringBlock(record).toUpper());
            const qsizetype at = m_sectionTitles.indexOf(title);
            // Any title outside A to Z, such as one for a digit, goes to the last section, "#", at
            // index 26.
            sections[at < 0 ? m_sectionTitles.size() - 1 : at].append(record);
        }
    }
    if (comparisonObjectSelector)
        for (QVariantList &section : sections)
            std::stable_sort(section.begin(), section.end(), comparisonObjectSelector);
    return sections;
}

QStringList IMChooseViewController::sectionIndexTitles() const
{
    if (showAllIndex)
        return m_sectionTitles;
    QStringList titles;
    // Without showAllIndex, only letters whose section has records are listed. The loop stops at
    // the shorter of the two lists.
    for (qsizetype i = 0; i < m_sectionTitles.size() && i < m_dataSource.size(); ++i)
        if (!m_dataSource.at(i).isEmpty())
            titles << m_sectionTitles.at(i);
    return titles;
}

void IMChooseViewController::chooseAction()
{
    // The button's checked state has already flipped when clicked fires: checked starts picking,
    // and unchecked ends it and delivers the picks.
    if (m_button && m_button->isChecked()) {
        m_button->setText(QStringLiteral("完成"));
        m_editing = true;
        return;
    }
    if (m_button)
        m_button->setText(QStringLiteral("选择"));
    m_editing = false;
    doneAction();
}

void IMChooseViewController::doneAction()
{
    if (m_delegate) {
        QVariantList picked;
        // Picks are returned in tap order. A path outside m_dataSource yields an empty QVariant
        // rather than a crash.
        for (const IndexPath &p : m_selectedIndexPaths)
            picked << m_dataSource.value(p.section).value(p.row);
        m_delegate->viewControllerDidFinishSelectedSources(this, picked);
    }
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void IMChooseViewController::deselectRowAtIndexPath(const IndexPath &indexPath)
{
    m_selectedIndexPaths.removeAll(indexPath);
}

int IMChooseViewController::numberOfSectionsInTableView(TableView *)
{
    return int(m_dataSource.size());
}

int IMChooseViewController::tableViewNumberOfRowsInSection(TableView *, int section)
{
    return int(m_dataSource.value(section).size());
}

TableViewCell *IMChooseViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                      const IndexPath &indexPath)
{
    // A custom cell factory replaces the default cell completely, including its text.
    if (cellForRowAtIndexPath)
        return cellForRowAtIndexPath(tableView, indexPath);
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier("Cell");
    if (!cell)
        cell = new TableViewCell(QStringLiteral("Cell"));
    const QVariant record = m_dataSource.value(indexPath.section).value(indexPath.row);
    // Plain text keeps record strings from being read as rich text markup.
    cell->textLabel()->setTextFormat(Qt::PlainText);
    cell->textLabel()->setText(objectComparisonStringBlock ? objectComparisonStringBlock(record)
                                                           : record.toString());
    return cell;
}

double IMChooseViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (heightForRowAtIndexPathCompletion)
        return heightForRowAtIndexPathCompletion(m_dataSource.value(indexPath.section).value(indexPath.row));
    return 50;
}

double IMChooseViewController::tableViewHeightForHeaderInSection(TableView *, int section)
{
    // An empty section gets no header unless showAllIndex asks for every letter.
    if (!showAllIndex && m_dataSource.value(section).isEmpty())
        return 0;
    return 22;
}

QWidget *IMChooseViewController::tableViewViewForHeaderInSection(TableView *, int section)
{
    if (!showAllIndex && m_dataSource.value(section).isEmpty())
        return nullptr;
    auto *header = new QWidget;
    header->resize(320, 22);
    header->setStyleSheet(QStringLiteral("background: rgb(224, 224, 224);"));
    auto *label = new QLabel(m_sectionTitles.value(section), header);
    label->setGeometry(10, 0, 100, 22);
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    return header;
}

void IMChooseViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    const QVariant record = m_dataSource.value(indexPath.section).value(indexPath.row);
    // A select callback takes over the tap entirely, and nothing is recorded in
    // m_selectedIndexPaths.
    if (didSelectRowAtIndexPathCompletion) {
        didSelectRowAtIndexPathCompletion(record);
        return;
    }
    // In editing mode a second tap on a picked row takes it back.
    if (m_selectedIndexPaths.contains(indexPath)) {
        if (m_editing)
            deselectRowAtIndexPath(indexPath);
        return;
    }
    // Rows are recorded even outside editing mode, but there a repeated tap cannot remove them.
    m_selectedIndexPaths.append(indexPath);
}
