#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zenmark {

// The student's year, college and department choice over the fetch_ycd reference object,
// with the cascade: a new year forgets the college and department, a new college forgets the
// department. Lists keep the server's key order.
struct YcdSelection {
    Json referenceMap;  // null until the fetch has stored it
    QStringList years;
    QStringList colleges;
    QStringList departments;
    std::optional<QString> selectedYear;
    std::optional<QString> selectedCollege;
    std::optional<QString> selectedDepartment;
    bool showColleges = false;
    bool showDepartments = false;
    bool showNext = false;

    void setReferenceMap(const Json& map);
    void chooseYear(const QString& year);
    void chooseCollege(const QString& college);
    void chooseDepartment(const QString& department);
    // The hall ticket prefix of the three choices; nothing until all three are made or when
    // the reference object holds no text there.
    std::optional<QString> prefix() const;
};

}  // namespace zenmark
