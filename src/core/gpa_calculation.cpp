/*
 * Works out SGPA and CGPA as credit-weighted averages of short decimals, each held exactly as an
 * __int128 mantissa and a decimal scale, and rounds the quotient to hundredths with ties away from
 * zero. JSON numbers and texts become ExactDecimal through parse, which fromDouble reuses on a
 * double's shortest text. WeightedSum keeps exact totals until one overflows and then falls back
 * to double totals it kept alongside. The lateral-entry rule decides which semesters the CGPA
 * calculator offers and which credits cgpaSetupFrom keeps.
 */
#include "core/gpa_calculation.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace zenmark {
namespace {

using Int = __int128;

// Inputs beyond this many digits are not grade data; they are summed as doubles instead.
constexpr int maxDigits = 18;

bool mulChecked(Int a, Int b, Int& out) {
    return !__builtin_mul_overflow(a, b, &out);
}
bool addChecked(Int a, Int b, Int& out) {
    return !__builtin_add_overflow(a, b, &out);
}
bool powerOfTen(int exponent, Int& out) {
    out = 1;
    for (int i = 0; i < exponent; ++i) {
        if (!mulChecked(out, 10, out)) return false;
    }
    return true;
}

// Drops trailing zero digits while the scale allows, so 7750 at scale 3 becomes 775 at scale 2. A
// zero always ends with scale 0.
ExactDecimal normalised(ExactDecimal d) {
    while (d.scale > 0 && d.mantissa % 10 == 0) {
        d.mantissa /= 10;
        --d.scale;
    }
    if (d.mantissa == 0) d.scale = 0;
    return d;
}

// Brings both to the larger scale; false on overflow.
bool aligned(ExactDecimal& a, ExactDecimal& b) {
    // Only the operand with the smaller scale is multiplied: 1.5 (15, scale 1) against 2.25 (225,
    // scale 2) becomes 150 at scale 2.
    Int factor;
    if (a.scale < b.scale) {
        if (!powerOfTen(b.scale - a.scale, factor) || !mulChecked(a.mantissa, factor, a.mantissa))
            return false;
        a.scale = b.scale;
    } else if (b.scale < a.scale) {
        if (!powerOfTen(a.scale - b.scale, factor) || !mulChecked(b.mantissa, factor, b.mantissa))
            return false;
        b.scale = a.scale;
    }
    return true;
}

double toDouble(const ExactDecimal& d) {
    return static_cast<double>(static_cast<long double>(d.mantissa) /
                               std::pow(10.0L, static_cast<long double>(d.scale)));
}

double roundHalfAwayFromZero(double value) {
    return std::round(value * 100.0) / 100.0;
}

// A weighted sum kept exactly while it fits, and in doubles alongside for when it does not.
class WeightedSum {
  public:
    void add(const ExactDecimal& weight, const ExactDecimal& value) {
        // The double totals are updated on every call, before the exact check, so they are
        // complete whenever the exact path gives up.
        approxTotal_ += toDouble(weight) * toDouble(value);
        approxWeight_ += toDouble(weight);
        if (!exact_) return;
        auto term = exactProduct(weight, value);
        auto total = term ? exactSum(total_, *term) : std::nullopt;
        auto weights = exactSum(weight_, weight);
        // Once a product or either sum overflows, exact_ stays false for good and the exact totals
        // are left as they were.
        if (!total || !weights) {
            exact_ = false;
            return;
        }
        total_ = *total;
        weight_ = *weights;
    }

    bool weightIsZero() const { return exact_ ? weight_.mantissa == 0 : approxWeight_ == 0; }

    double average() const {
        if (exact_) {
            // roundedQuotient can still fail on overflow; the double quotient is rounded instead.
            if (auto rounded = roundedQuotient(total_, weight_)) return *rounded;
        }
        return roundHalfAwayFromZero(approxTotal_ / approxWeight_);
    }

  private:
    bool exact_ = true;
    ExactDecimal total_;
    ExactDecimal weight_;
    double approxTotal_ = 0;
    double approxWeight_ = 0;
};

ExactDecimal decimalOfNumber(const Json& value) {
    if (value.is_number_integer()) return ExactDecimal::fromInteger(value.get<long long>());
    if (value.is_number_unsigned()) {
        return ExactDecimal{static_cast<Int>(value.get<unsigned long long>()), 0};
    }
    // Any other number goes through its shortest decimal text, and a double that cannot be
    // converted counts as 0.
    return ExactDecimal::fromDouble(value.get<double>()).value_or(ExactDecimal{});
}

}  // namespace

std::optional<ExactDecimal> exactSum(ExactDecimal a, ExactDecimal b) {
    if (!aligned(a, b)) return std::nullopt;
    ExactDecimal out{0, a.scale};
    if (!addChecked(a.mantissa, b.mantissa, out.mantissa)) return std::nullopt;
    return normalised(out);
}

std::optional<ExactDecimal> exactProduct(const ExactDecimal& a, const ExactDecimal& b) {
    ExactDecimal out{0, a.scale + b.scale};
    if (!mulChecked(a.mantissa, b.mantissa, out.mantissa)) return std::nullopt;
    return normalised(out);
}

std::optional<ExactDecimal> ExactDecimal::parse(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]{1,4}))?$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const QString whole = match.captured(2);
    const QString fraction = match.captured(3);
    // At least one digit is needed on either side of the point, so ".", "-e5" and the empty text
    // are refused while ".5" and "5." are accepted.
    if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;

    QString digits = whole + fraction;
    while (digits.size() > 1 && digits.startsWith('0')) digits.remove(0, 1);
    // The length limit is checked after leading zeros are dropped, so "0.05" counts as one digit.
    if (digits.size() > maxDigits) return std::nullopt;
    // The scale is the number of fraction digits minus the exponent: "-1.5e2" gives the digits 15
    // at scale 1 − 2 = −1.
    ExactDecimal out{0, int(fraction.size()) - match.captured(4).toInt()};
    for (QChar c : digits) out.mantissa = out.mantissa * 10 + (c.unicode() - '0');
    // A negative scale is folded into the mantissa, so -1.5e2 ends as 150 at scale 0 before its
    // sign is applied.
    if (out.scale < 0) {
        Int factor;
        if (!powerOfTen(-out.scale, factor) || !mulChecked(out.mantissa, factor, out.mantissa))
            return std::nullopt;
        out.scale = 0;
    }
    // A scale above 36 (twice maxDigits) is refused, as with "1e-40", whose scale is 40.
    if (out.scale > 2 * maxDigits) return std::nullopt;
    if (match.captured(1) == "-") out.mantissa = -out.mantissa;
    return normalised(out);
}

std::optional<ExactDecimal> ExactDecimal::fromDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    char buffer[64];
    // std::to_chars without a format writes the shortest text that reads back as the same double,
    // so 0.1 becomes "0.1" rather than its binary expansion.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (written.ec != std::errc()) return std::nullopt;
    return parse(QString::fromLatin1(buffer, int(written.ptr - buffer)));
}

std::optional<double> roundedQuotient(const ExactDecimal& numerator,
                                      const ExactDecimal& denominator) {
    // The numbers are kept as magnitudes and the sign is applied at the end, so the half-up step
    // on the remainder rounds away from zero either way.
    if (denominator.mantissa == 0) return std::nullopt;
    // n / 10^a ÷ d / 10^b in hundredths is 100·n·10^b / (d·10^a).
    Int top = numerator.mantissa < 0 ? -numerator.mantissa : numerator.mantissa;
    Int bottom = denominator.mantissa < 0 ? -denominator.mantissa : denominator.mantissa;
    const bool negative = (numerator.mantissa < 0) != (denominator.mantissa < 0);
    Int factor;
    if (!mulChecked(top, 100, top)) return std::nullopt;
    if (!powerOfTen(denominator.scale, factor) || !mulChecked(top, factor, top))
        return std::nullopt;
    if (!powerOfTen(numerator.scale, factor) || !mulChecked(bottom, factor, bottom))
        return std::nullopt;
    // For 30.5 ÷ 4, top is 305 × 100 = 30500 and bottom is 4 × 10 = 40. That gives 762 remainder
    // 20, and since 20 × 2 ≥ 40 the result is 7.63.
    Int hundredths = top / bottom;
    if ((top % bottom) * 2 >= bottom) ++hundredths;  // a tie goes away from zero
    const double value = static_cast<double>(static_cast<long double>(hundredths)) / 100.0;
    return negative ? -value : value;
}

QString branchCodeOf(const QString& hallTicketNumber) {
    return hallTicketNumber.mid(4, 5);
}

Result<double> calculateSgpa(const QStringList& subjects, const std::optional<Json>& credits,
                             const QHash<QString, int>& gradePoints) {
    // Both early returns give 0 rather than an error: the credits are missing, or a subject has no
    // grade point.
    if (!credits || !credits->is_object()) return 0.0;
    for (const QString& subject : subjects) {
        if (!gradePoints.contains(subject)) return 0.0;
    }
    WeightedSum total;
    for (const QString& subject : subjects) {
        const auto entry = credits->find(toStdString(subject));
        // A subject missing from the credits object adds nothing to either sum.
        if (entry == credits->end()) continue;
        if (!entry->is_number()) {
            return Error{QStringLiteral("The credits of %1 are not a number: %2")
                             .arg(subject, textForm(*entry))};
        }
        total.add(decimalOfNumber(*entry), ExactDecimal::fromInteger(gradePoints.value(subject)));
    }
    if (total.weightIsZero()) return 0.0;
    return total.average();
}

ExactDecimal readAsDecimal(const Json* value) {
    // Null or missing values give zero, and so does a text that does not parse, such as "abc".
    if (value == nullptr || value->is_null()) return {};
    if (value->is_number()) return decimalOfNumber(*value);
    return ExactDecimal::parse(textForm(*value)).value_or(ExactDecimal{});
}

double calculateCgpa(const QStringList& semesterKeys, const std::optional<Json>& credits,
                     const std::optional<Json>& sgpas) {
    if (!credits || !sgpas || !credits->is_object() || !sgpas->is_object()) return 0;
    for (const QString& key : semesterKeys) {
        // Every key must have an SGPA entry before anything is summed; a key without credits is
        // only skipped in the loop below.
        if (!sgpas->contains(toStdString(key))) return 0;
    }
    WeightedSum total;
    for (const QString& key : semesterKeys) {
        const std::string k = toStdString(key);
        const auto credit = credits->find(k);
        const auto sgpa = sgpas->find(k);
        if (credit == credits->end() || sgpa == sgpas->end()) continue;
        total.add(readAsDecimal(&*credit), readAsDecimal(&*sgpa));
    }
    if (total.weightIsZero()) return 0;
    return total.average();
}

bool isLateralEntry(const QString& hallTicketNumber) {
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]{3,18}$"));
    if (!digitsOnly.match(hallTicketNumber).hasMatch()) return false;
    // Only texts of 3 to 18 ASCII digits are considered, which keeps toLongLong in range. A number
    // ending in 301 counts as lateral entry; one ending in 101 does not.
    return hallTicketNumber.toLongLong() % 1000 >= 300;
}

int firstCgpaSemester(const QString& hallTicketNumber) {
    return isLateralEntry(hallTicketNumber) ? 3 : 1;
}

QList<int> cgpaSemesterChoices(long long completed, const QString& hallTicketNumber) {
    QList<int> choices;
    // A lateral-entry number with completed = 2 starts the loop at 3 and yields nothing. A regular
    // number with completed = 4 yields 1, 2, 3 and 4.
    for (long long n = firstCgpaSemester(hallTicketNumber); n <= completed; ++n) choices << int(n);
    return choices;
}

std::optional<CgpaSetup> cgpaSetupFrom(const Json& answer, const QString& hallTicketNumber) {
    if (!answer.is_object()) return std::nullopt;
    CgpaSetup setup;
    const int first = firstCgpaSemester(hallTicketNumber);
    for (const auto& item : answer.items()) {
        // Keys that are no semester number are kept as the server sent them.
        bool isNumber = false;
        const int semester = toQString(item.key()).toInt(&isNumber);
        // For a lateral-entry number, the keys "1", "2" and "3" keep only "3".
        if (isNumber && semester < first) continue;
        setup.credits[item.key()] = item.value();
    }
    setup.semesterKeys = keysInOrder(setup.credits);
    return setup;
}

QStringList keysInOrder(const Json& object) {
    QStringList keys;
    if (!object.is_object()) return keys;
    for (const auto& item : object.items()) keys << toQString(item.key());
    return keys;
}

}  // namespace zenmark
