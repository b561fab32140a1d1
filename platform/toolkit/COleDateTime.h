#pragma once
// The automation date-time value with its status: an automation date (kernel/OleDate.h) that
// is valid only when it stands for the fields it was built from.
#include "platform/kernel/OleDate.h"

class COleDateTime {
  public:
    enum DateTimeStatus { valid = 0, invalid = 1 };

    COleDateTime() = default;
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    explicit COleDateTime(const SYSTEMTIME& st);

    // Invalid when the fields do not name a real date and time of years 100..9999.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    DateTimeStatus GetStatus() const { return m_status; }

    int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday

    DATE m_dt = 0;
    DateTimeStatus m_status = valid;
};
