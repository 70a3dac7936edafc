#pragma once

#include "core/json.h"
#include "core/result.h"

#include <QByteArray>

namespace zenmark {

// Answers nested deeper than this are refused before anything walks them: no real answer
// goes beyond four or five levels, and every recursive walk (copy, dump, compare) stays far
// from the stack's end.
inline constexpr int maxJsonDepth = 64;

// The codes readJson's failures carry.
namespace JsonFault {
inline constexpr auto tooDeep = "json_too_deep";
inline constexpr auto invalid = "json_invalid";
}  // namespace JsonFault

// Reads a whole JSON text into an ordered Json in time linear in its size (an object with
// many keys costs no more than an array as long), refusing a text nested deeper than
// maxJsonDepth. A repeated key keeps its first place and its last value.
Result<Json> readJson(const QByteArray& text);

}  // namespace zenmark
