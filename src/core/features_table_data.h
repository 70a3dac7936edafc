#pragma once

#include <QString>

#include <optional>

namespace zenmark {

// One row of the introduction's features table: the feature and the picture shown in the
// student's and the other user's column.
struct FeatureRow {
    QString feature;
    QString student;
    QString nonStudent;
};

// What each kind of user gets, row by row.
class FeaturesTableData {
  public:
    static constexpr auto yes = ":/assets/icons/verified.svg";
    static constexpr auto no = ":/assets/icons/no.svg";

    static int rowCount() { return 5; }
    // Nothing for an index outside 0 to 4.
    static std::optional<FeatureRow> getRow(int index);
};

}  // namespace zenmark
