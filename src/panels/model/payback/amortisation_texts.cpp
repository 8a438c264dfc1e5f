/*
 * Defines the payback dialog's texts, each with its section, key and wording; the Help button
 * takes its text from a different section.
 */
#include "panels/model/payback/amortisation_texts.h"

namespace zkx::texts::amortisation {

ResText Title(kDomain, L"title", L"Payback");
ResText Load(kDomain, L"load", L"Load");
ResText Machine(kDomain, L"machine", L"Machine");
ResText Power(kDomain, L"power", L"Power");
ResText Pump(kDomain, L"pump", L"Pump");
ResText Fan(kDomain, L"fan", L"Fan");
ResText Compressor(kDomain, L"compressor", L"Compressor");
ResTextButton HelpButton(L"Application", L"&Help");

} // namespace zkx::texts::amortisation
