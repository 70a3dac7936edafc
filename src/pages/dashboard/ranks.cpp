#include "pages/dashboard/ranks.h"

#include "config/theme/theme.h"
#include "widgets/pressable.h"
#include "widgets/title_bar.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zenmark {
namespace {

QLabel* colouredLabel(const QString& text, const QFont& font, QRgb colour) {
    auto* label = new QLabel(text);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1").arg(color(colour).name()));
    return label;
}

// One rank: the scope's label, the rank and "Out of" the total, in the scope's colour.
class RankTile : public QWidget {
  public:
    RankTile(const QString& label, const QString& rank, const QString& total, QRgb colour) {
        const AppTextTheme text = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
        setFixedSize(120, 100);
        setAccessibleName(label + ": " + rank + " out of " + total);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(6, 6, 6, 6);
        column->setSpacing(2);
        auto* name = colouredLabel(label, text.headline14.font(true), colour);
        name->setText(name->fontMetrics().elidedText(label, Qt::ElideRight, 108));
        column->addWidget(name);
        column->addWidget(
            colouredLabel(rank.isEmpty() ? "--" : rank, text.display28.font(true), colour));
        auto* outOf = new QLabel(QStringLiteral("<span style=\"color:%1\">Out of </span>"
                                                "<span style=\"color:%2\">%3</span>")
                                     .arg(color(Palette::textPrimary).name(), color(colour).name(),
                                          total.toHtmlEscaped()));
        outOf->setFont(text.body10.font(true));
        outOf->setAlignment(Qt::AlignCenter);
        column->addWidget(outOf);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color(Palette::surfaceRaised));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

class StandingPanel : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color(Palette::surface));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

}  // namespace

Ranks::Ranks(RankMap rankMap, QWidget* parent) : Page(parent), rankMap_(std::move(rankMap)) {
    setObjectName("Ranks");
    setAccessibleName("Ranks");
    const AppTextTheme text = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new TitleBar("Ranks");
    bar->setTitleSize(text.display24.size);
    bar->backButton()->setAccessibleName(tr("Back"));
    outer->addWidget(bar);

    auto* panel = new StandingPanel;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(10, 12, 10, 12);
    grid->setSpacing(12);
    const auto heading = [&](const QString& title) {
        return colouredLabel(title, text.display20.font(true), Palette::textPrimary);
    };
    const RankMap& r = rankMap_;
    grid->addWidget(heading("College"), 0, 0, 1, 2);
    grid->addWidget(new RankTile(r.depName, r.clgDep, r.clgDepTot, Palette::accentAmber), 1, 0);
    grid->addWidget(new RankTile(r.clgName, r.clg, r.clgTot, Palette::infoBlue), 1, 1);
    grid->addWidget(heading("Valmora University"), 2, 0, 1, 2);
    grid->addWidget(new RankTile(r.depName, r.dep, r.depTot, Palette::accentPink), 3, 0);
    grid->addWidget(new RankTile("VU", r.year, r.yearTot, Palette::brandGreen), 3, 1);

    auto* margin = new QVBoxLayout;
    margin->setContentsMargins(20, 20, 20, 20);
    margin->addWidget(panel);
    margin->addStretch();
    outer->addLayout(margin, 1);
}

}  // namespace zenmark
