/*
 * Adds arithmetic, comparison and conversions to POINT. It has no data of its own, so it passes
 * freely to and from code that uses the plain struct.
 */
#pragma once
#include "platform/kernel/Types.h"

class CSize;

class CPoint : public POINT {
  public:
    CPoint() = default;
    CPoint(int x_, int y_) : POINT{x_, y_} {}
    // Implicit on purpose of use: the operators below accept a POINT, and their results or a plain
    // POINT can be assigned to a CPoint.
    CPoint(POINT pt) : POINT(pt) {}  // NOLINT
    // From a packed LPARAM or DWORD (GetMessagePos), signed coordinates.
    explicit CPoint(DWORD packed)
        : POINT{GET_X_LPARAM(static_cast<LPARAM>(packed)),
                GET_Y_LPARAM(static_cast<LPARAM>(packed))} {}

    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    void SetPoint(int x_, int y_) {
        x = x_;
        y = y_;
    }
    // The pointer refers to this object, so a function that takes a POINT* changes it in place.
    operator POINT*() { return this; }  // NOLINT
    CPoint operator+(POINT o) const { return CPoint(x + o.x, y + o.y); }
    CPoint operator-(POINT o) const { return CPoint(x - o.x, y - o.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint& operator+=(POINT o) {
        Offset(o.x, o.y);
        return *this;
    }
    CPoint& operator-=(POINT o) {
        Offset(-o.x, -o.y);
        return *this;
    }
    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};
