/*
 * Lays out the feature comparison page: a rounded card holds a title and a grid. The grid's top
 * row carries the column headings, and each row below has a feature name plus a yes or no icon for
 * each of the two user types. Rows come from FeaturesTableData, so the row count is not fixed
 * here. Fonts come from the dark theme's text roles at the configured window width, whatever the
 * current mode.
 */
#include "pages/intro/features_table.h"

#include "config/theme/theme.h"
#include "core/features_table_data.h"
#include "widgets/plain_label.h"
#include "widgets/rounded_surface.h"
#include "widgets/svg_icon.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zenmark {
namespace {

constexpr int iconSize = 24;

// A rounded surface with the card corner radius; it only fixes that radius.
class TableCard : public RoundedSurface {
  public:
    TableCard() : RoundedSurface(Radius::card) {}
};

// Every text cell is bold-capable, centred and word-wrapped, and uses textPrimary through its
// palette, so long feature names wrap rather than widen their column.
QLabel* cell(const QString& text, const QFont& font) {
    auto* label = plainLabel(text);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color(Palette::textPrimary));
    label->setPalette(palette);
    return label;
}
}  // namespace

FeaturesTable::FeaturesTable(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FeaturesTable"));
    setAccessibleName(QStringLiteral("User Login Types"));
    // Text roles are always taken from the dark theme at AppTheme::windowWidth, not from the live
    // window.
    const AppTextTheme roles = AppTheme::darkThemeMode(AppTheme::windowWidth).text;

    auto* card = new TableCard;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 20, 12, 20);
    column->setSpacing(Spacing::gap);
    auto* header = cell(QStringLiteral("User Login Types"), roles.display28.font(true));
    header->setObjectName(QStringLiteral("tableHeader"));
    column->addWidget(header);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    // Each heading has a short title and a tooltip. The title also builds the object name, for
    // example "columnStudent".
    const struct {
        const char* title;
        const char* tooltip;
    } headings[] = {{"Features", "Zenmark App Features"},
                    {"Student", "User Type : Student"},
                    {"Other", "User Type : Non Student"}};
    for (int c = 0; c < 3; ++c) {
        QLabel* title = cell(QString::fromLatin1(headings[c].title), roles.headline14.font(true));
        title->setToolTip(QString::fromLatin1(headings[c].tooltip));
        title->setObjectName(QStringLiteral("column") + QString::fromLatin1(headings[c].title));
        grid->addWidget(title, 0, c);
    }
    for (int r = 0; r < FeaturesTableData::rowCount(); ++r) {
        // Copies the row out of the data table, dereferencing the returned pointer for each index
        // below rowCount.
        const FeatureRow row = *FeaturesTableData::getRow(r);
        grid->addWidget(cell(row.feature, roles.body10.font(true)), r + 1, 0);
        // The two entries are icon sources for the student and other columns; each is loaded as an
        // SVG.
        const QString pictures[] = {row.student, row.nonStudent};
        for (int c = 0; c < 2; ++c) {
            auto* picture = new SvgIcon(pictures[c], QSize(iconSize, iconSize));
            // A cell counts as yes only when its source string equals FeaturesTableData::yes. Any
            // other value is announced as "no".
            const bool yes = pictures[c] == QLatin1String(FeaturesTableData::yes);
            picture->setAccessibleName(yes ? QStringLiteral("yes") : QStringLiteral("no"));
            // Data row r goes to grid row r + 1 because row 0 holds the headings.
            grid->addWidget(picture, r + 1, c + 1, Qt::AlignCenter);
        }
    }
    // The feature column is wide, the two user columns narrow; the rows share the height.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // Uses <= so the heading row is included too. With five data rows, rows 0 to 5 each get
    // stretch 1 and share the height equally.
    for (int r = 0; r <= FeaturesTableData::rowCount(); ++r) grid->setRowStretch(r, 1);
    // Stretch factor 1 lets the grid, not the title, take the card's spare height.
    column->addLayout(grid, 1);

    auto* layout = new QVBoxLayout(this);
    // Large top and bottom margins of 130 keep the card clear of the carousel's edges.
    layout->setContentsMargins(20, 130, 20, 130);
    layout->addWidget(card);
}

}  // namespace zenmark
