#pragma once

#include "config/theme/theme.h"
#include "core/json.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace zenmark {

class Pressable;

// The student display rules the search result shows.
QRgb nameColour(const QString& gender);
QString batchLine(const QString& department, const QString& hallTicketNumber);
QString yearAndSemesterLine(const Json& year, const Json& semester);
QWidget* makeHallTicketChip(const QString& hallTicketNumber, const TextRole& role);

// One semester's summary card; pressing it runs `onPressed`.
Pressable* makeSemesterCard(const Json& entry, std::function<void()> onPressed,
                            QWidget* parent = nullptr);

}  // namespace zenmark
