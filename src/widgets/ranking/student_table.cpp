#include "widgets/ranking/student_table.h"

#include "config/theme/theme.h"
#include "core/ranking_answers.h"
#include "widgets/platform_icon.h"
#include "widgets/pressable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace zenmark {

namespace {

class IconButton : public Pressable {
  public:
    IconButton(PlatformIcon::Glyph glyph, const QString& name, QWidget* parent)
        : Pressable(parent), glyph_(glyph) {
        setAccessibleName(name);
        setToolTip(name);
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(36, 36);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isHovered() || hasFocus()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 25));
            painter.drawEllipse(rect().adjusted(2, 2, -2, -2));
        }
        PlatformIcon::paint(painter, QRectF(rect()).adjusted(7, 7, -7, -7), glyph_,
                            color(Palette::textPrimary));
    }

  private:
    PlatformIcon::Glyph glyph_;
};

}  // namespace

StudentTable::StudentTable(std::vector<Json> students, Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    const AppTextTheme text = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (students.empty()) {
        auto* empty = new QLabel(tr("No data available."), this);
        empty->setAlignment(Qt::AlignCenter);
        empty->setFont(text.display20.font(true));
        empty->setStyleSheet(QStringLiteral("color: %1;").arg(color(Palette::white).name()));
        layout->addWidget(empty);
        return;
    }
    state_ = StudentTableState(std::move(students), options_.search);

    auto* searchRow = new QHBoxLayout;
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(tr("Search by Hall Ticket No or Name"));
    search_->setAccessibleName(tr("Search by Hall Ticket No or Name"));
    search_->setClearButtonEnabled(false);
    search_->setFont(text.body11.font());
    search_->setStyleSheet(
        QStringLiteral(
            "QLineEdit { background: %1; color: white; border: none; border-radius: 20px; "
            "padding: 8px 14px; selection-background-color: %2; }")
            .arg(color(Palette::surfaceRaised).name(), options_.accent.name()));
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& query) {
        state_.setSearch(query);
        showRows();
    });
    searchRow->addWidget(search_, 1);
    if (options_.resettable) {
        reset_ = new IconButton(PlatformIcon::refresh, tr("Reset Table"), this);
        reset_->setOnPressed([this] { resetTable(); });
        searchRow->addWidget(reset_);
    }
    layout->addLayout(searchRow);

    std::vector<TableColumn> columns;
    for (const Column& column : options_.columns) columns.push_back(column.look);
    table_ = new PagedTableSlot(options_.header, options_.headerColor, std::move(columns),
                                options_.minimumWidth, this);
    if (options_.search.sortable) {
        connect(table_, &PagedTableSlot::headingClicked, this, [this](int column) {
            if (column == 0) sortByHallTicket();
        });
    }
    layout->addWidget(table_, 1);
    showRows();
}

void StudentTable::sortByHallTicket() {
    state_.toggleHallTicketSort();
    showRows();
}

void StudentTable::resetTable() {
    state_.reset();
    if (search_) {
        const QSignalBlocker blocker(search_);
        search_->clear();
    }
    showRows();
}

void StudentTable::showRows() {
    if (!table_) return;
    table_->setRows(state_.shownCount(), [this](int i) {
        QStringList cells;
        const Json& row = state_.shownRow(i);
        for (const Column& column : options_.columns) cells << cellText(row, column.key);
        return cells;
    });
    if (state_.isSorted()) {
        table_->setSortIndicator(0, state_.ascending());
    } else {
        table_->setSortIndicator(options_.fixedArrowColumn, false);
    }
}

}  // namespace zenmark
