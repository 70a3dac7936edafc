/*
 * Shares the app from a desktop. It copies the bundled feature picture to a fixed temporary file,
 * then puts the promotional text and the picture on the clipboard and shows a success bar.
 * shareApp uses shareMessage and sharedPicturePath to do this.
 */
#include "pages/dashboard/share_app.h"

#include "backend/app_links.h"
#include "widgets/custom_snack_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QSaveFile>
#include <QStringList>

namespace zenmark {

namespace {
constexpr auto featureImage = ":/assets/icons/featureImage.png";
}

QString shareMessage() {
    // Each entry becomes one line; the store link ends the text with no newline after it.
    return QStringList{
        QString::fromUtf8(links::productWebsite),
        QStringLiteral("*Features:*"),
        QStringLiteral("1. Personalized student dashboards."),
        QStringLiteral("2. GPA calculators."),
        QStringLiteral("3. College, Department, & Students rankings."),
        QStringLiteral("4. Semester and Subject performance analytics."),
        QStringLiteral("5. Demographic analytics."),
        QStringLiteral("Download it now from the Play Store: "),
        QString::fromUtf8(links::storeListing),
    }
        .join(QLatin1Char('\n'));
}

QString sharedPicturePath() {
    return QDir::tempPath() + QStringLiteral("/featureImage.png");
}

bool shareApp(const QWidget* from) {
    QFile asset(QString::fromLatin1(featureImage));
    if (!asset.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = asset.readAll();
    // QSaveFile writes beside the target and renames only on commit, so a failed write leaves any
    // earlier copy whole.
    QSaveFile file(sharedPicturePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return false;
    }
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard) return false;
    // setMimeData takes ownership of the data, so it is not deleted here.
    auto* data = new QMimeData;
    data->setText(shareMessage());
    data->setImageData(QImage::fromData(bytes));
    clipboard->setMimeData(data);
    showMessage(from, MessageKind::Success, QStringLiteral("Copied to the clipboard"),
                QStringLiteral("Share it with your friends"));
    return true;
}

}  // namespace zenmark
