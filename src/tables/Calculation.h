// The five kinds of analysis table. Their numbers are those of the
// calculation drop-down, of a pinned cell's record and of createTableData.
#pragma once

enum class Calculation {
    NONE = 0,
    ABSOLUTE_FREQUENCIES = 1,
    PERCENTAGES_PER_TEXT = 2,
    PERCENTAGES_PER_CODE = 3,
    OCCURRENCE_PER_TEXT = 4,
    INTERSECTION = 5,
};
