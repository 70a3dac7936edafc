#pragma once

#include "core/json.h"

#include <QString>

// QCOMPARE cannot take Json directly (its implicit conversions confuse QTest's overloads);
// comparing the dumps also prints both values when they differ. Dumps keep key order and
// tell 2 from 2.0, so equal dumps mean equal values for our purposes.
#define QCOMPARE_JSON(actual, expected) \
    QCOMPARE(QString::fromStdString((actual).dump()), QString::fromStdString((expected).dump()))
