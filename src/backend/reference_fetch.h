#pragma once

#include "core/filter_selection.h"
#include "core/json.h"
#include "core/result.h"

#include <QObject>

#include <functional>

namespace zenmark {

// The reference-list RPCs with their kind test applied: the answer reaches `done` only as an
// array (enrollment years) or an object (yc, yd, ycd); anything else, null included, fails
// with "Unexpected response format: " and the value's text form. Read the lists with
// core/reference_lists.h.
using ReferenceCallback = std::function<void(Result<Json>)>;

void fetchEnrollmentYears(QObject* context, ReferenceCallback done);
void fetchYc(QObject* context, ReferenceCallback done);
void fetchYd(QObject* context, ReferenceCallback done);
void fetchYcd(QObject* context, ReferenceCallback done);

// The map of one kind (fetch_yc, fetch_yd or fetch_ycd); None asks for nothing and `done`
// never runs.
void fetchReferenceMap(ReferenceKind kind, QObject* context, ReferenceCallback done);

}  // namespace zenmark
