#pragma once

namespace zk {

bool IsFinite(double x);
bool IsNaN(double x);
bool IsPosInf(double x);
bool IsNegInf(double x);
bool IsQuietNaN(double x);
bool IsSignalingNaN(double x);
// A normal non-zero number of either sign.
bool IsNormalNumber(double x);
bool EitherIsNaN(double a, double b);

// -1.0, 0.0 (both zeros) or 1.0; a NaN comes back as it is.
double SignumDouble(double x);
double QuietNaN();
double PositiveInfinity();
double NegativeInfinity();

// The doubles of smaller magnitude round to a finite float. FLT_MAX itself
// prints with 16 digits as 3.402823466385289e+38, a little above it, and
// must read back as FLT_MAX.
inline constexpr double kFloatRangeLimit = 0x1.ffffffp+127;

bool IsInFloatRange(double x);

// Infinities and NaN keep their meaning; a finite x that does not round to a
// finite float sets the flag and becomes the infinity of its sign.
float FloatFromDouble(double x, bool& overflow);
float FloatFromDouble(double x);

// lo below, hi above, hi for a NaN.
double ClampDouble(double x, double lo, double hi);
// Rounds half up (2.5 gives 3, -2.5 gives -2). Exact for every double, where
// floor(x + 0.5) would be off for 0.49999999999999994 and for odd integers
// above 2^52.
double RoundHalfUp(double x);
// Seven significant digits, the precision a float holds.
double RoundToFloatDigits(double x);
double Pow10(int n);
float PowFloat(float base, float exponent);
// Power 1/3 through the C library, so a negative argument gives a NaN.
float CubeRootFloat(float x);
double CubeRootDouble(double x);
double AbsDouble(double x);
double MinDouble(double a, double b);
double MaxDouble(double a, double b);

} // namespace zk
