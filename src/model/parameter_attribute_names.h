/*
 * Holds the spelling of each key in one place, as constants with no logic of their own. They are
 * views of string literals, so they stay valid for the whole run without a copy. A comparison sees
 * the text and not the constant's name, and wide views compare character by character: case,
 * underscores and spaces all count. Changing a text therefore changes the key itself, and anything
 * stored under the old spelling no longer matches.
 */
#pragma once

#include <string_view>

namespace zkx {

// The property keys that documents, families, panels and files share beside
// the value, label, unit and decimals of parameter_object.h.
namespace ParameterAttributeNames {

inline constexpr std::wstring_view kIndex = L"index";
inline constexpr std::wstring_view kGroup = L"group";
inline constexpr std::wstring_view kUcsel = L"ucsel";
// A key of its own beside index and group; setting one of the three does not set the others.
inline constexpr std::wstring_view kGroupIndex = L"group_index";
inline constexpr std::wstring_view kPwlRd = L"pwl_rd";
inline constexpr std::wstring_view kPwlWr = L"pwl_wr";
inline constexpr std::wstring_view kStatus = L"status";
inline constexpr std::wstring_view kDefName = L"def_name";
inline constexpr std::wstring_view kUsrName = L"usr_name";
// The two ends are separate keys, so an object can hold one without the other and a range check
// has to look for both.
inline constexpr std::wstring_view kLimitLo = L"limit_lo";
inline constexpr std::wstring_view kLimitHi = L"limit_hi";
// The suffix is part of the text: value_2 is a separate key, not an element of value.
inline constexpr std::wstring_view kValue2 = L"value_2";
inline constexpr std::wstring_view kUnit2 = L"unit_2";
inline constexpr std::wstring_view kCompareValue = L"compare_value";
inline constexpr std::wstring_view kCompareValue2 = L"compare_value_2";
inline constexpr std::wstring_view kScaleLo = L"scale_lo";
inline constexpr std::wstring_view kScaleHi = L"scale_hi";
// Written as one word, as is rawvalue, although scale_lo and scale_hi have an underscore.
inline constexpr std::wstring_view kScalingfactor = L"scalingfactor";
inline constexpr std::wstring_view kRawvalue = L"rawvalue";
inline constexpr std::wstring_view kTimestamp = L"timestamp";
inline constexpr std::wstring_view kFilterGroup = L"filter_group";
inline constexpr std::wstring_view kDravikId = L"dravik_id";
inline constexpr std::wstring_view kValueTable = L"value_table";
inline constexpr std::wstring_view kValueTolerable = L"value_tolerable";
inline constexpr std::wstring_view kUnscaledValue = L"unscaled_value";
// The prefix keeps these apart from limit_lo and limit_hi, so one object can carry both pairs.
inline constexpr std::wstring_view kMmiLimitLo = L"mmi_limit_lo";
inline constexpr std::wstring_view kMmiLimitHi = L"mmi_limit_hi";
inline constexpr std::wstring_view kMmiValueDef = L"mmi_value_def";
inline constexpr std::wstring_view kMmiValue = L"mmi_value";
inline constexpr std::wstring_view kFormula = L"formula";
inline constexpr std::wstring_view kRequestIds = L"request_ids";
inline constexpr std::wstring_view kHasDependent = L"has_dependent";
inline constexpr std::wstring_view kSplineIndex = L"spline_index";
inline constexpr std::wstring_view kSplineDataPoints = L"spline_data_points";
// Not the same key as timestamp: the two constants differ only in a capital letter, and a value
// stored under one is not found under the other.
inline constexpr std::wstring_view kTimeStamp = L"time_stamp";
inline constexpr std::wstring_view kDriveActive = L"drive_active";
inline constexpr std::wstring_view kIgbtTemp = L"igbt_temp";
inline constexpr std::wstring_view kFSoll = L"f_soll";
inline constexpr std::wstring_view kFMechFilter = L"f_mech_filter";
inline constexpr std::wstring_view kUZk = L"u_zk";
inline constexpr std::wstring_view kUNetz = L"u_netz";
inline constexpr std::wstring_view kIMotor = L"i_motor";
inline constexpr std::wstring_view kUMotor = L"u_motor";
inline constexpr std::wstring_view kPZk = L"p_zk";
inline constexpr std::wstring_view kInnentemp = L"innentemp";
// Begins with the whole of f_soll, so keys must be compared in full and not by prefix.
inline constexpr std::wstring_view kFSollRamp = L"f_soll_ramp";
inline constexpr std::wstring_view kNAct = L"n_act";
inline constexpr std::wstring_view kTorque = L"torque";
inline constexpr std::wstring_view kVisibleToCustomer = L"visible_to_customer";
inline constexpr std::wstring_view kCount = L"count";
inline constexpr std::wstring_view kHelptext = L"helptext";
// The space belongs to the key, here and in several keys below; an underscore in its place would
// name another property.
inline constexpr std::wstring_view kPhysSlop = L"phys slop";
inline constexpr std::wstring_view kPhysYintercept = L"phys yintercept";
inline constexpr std::wstring_view kInfotext = L"infotext";
inline constexpr std::wstring_view kManualOverride = L"manual override";
inline constexpr std::wstring_view kSpcIsStarted = L"spc is started";
inline constexpr std::wstring_view kMinValuePos = L"min value pos";
inline constexpr std::wstring_view kMinValueNeg = L"min value neg";
inline constexpr std::wstring_view kPermitZero = L"permit zero";
// Has a space where mmi_value has an underscore, so a search for the prefix mmi_ does not find it.
inline constexpr std::wstring_view kMmiData = L"mmi data";
inline constexpr std::wstring_view kPwlUser = L"pwl_user";
inline constexpr std::wstring_view kEthercatDataTypes = L"ethercat_data_types";
inline constexpr std::wstring_view kBitmapFile = L"bitmap_file";
inline constexpr std::wstring_view kButtonLabel = L"button_label";
inline constexpr std::wstring_view kMinVersionNumber = L"min_version_number";
inline constexpr std::wstring_view kMaxVersionNumber = L"max_version_number";
inline constexpr std::wstring_view kNoDataSet = L"no_data_set";

} // namespace ParameterAttributeNames

} // namespace zkx
