/*
 * Serves the introduction's features table from a fixed array of five rows. getRow turns each
 * row's two flags into the yes or no icon path. It checks the index against the array itself, so
 * the header's rowCount must stay equal to the array's size.
 */
#include "core/features_table_data.h"

#include <array>

namespace zenmark {

std::optional<FeatureRow> FeaturesTableData::getRow(int index) {
    struct Row {
        const char* feature;
        bool student;
        bool nonStudent;
    };
    static constexpr std::array<Row, 5> rows{{{"Search Results", true, true},
                                              {"Advance Analytics", true, true},
                                              {"GPA Calculators", true, false},
                                              {"Semesterwise Results", true, false},
                                              {"Personalised Dashboard", true, false}}};
    if (index < 0 || index >= int(rows.size())) return std::nullopt;
    const Row& row = rows[size_t(index)];
    // For example, index 2 gives "GPA Calculators" with the yes icon for students and the no icon
    // for other users.
    auto picture = [](bool on) { return QString::fromLatin1(on ? yes : no); };
    return FeatureRow{QString::fromLatin1(row.feature), picture(row.student),
                      picture(row.nonStudent)};
}

}  // namespace zenmark
