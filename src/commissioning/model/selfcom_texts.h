/*
 * Declares the wizard texts that selfcom_texts.cpp defines, so that code including this header
 * shares one object per text, and offers WithBrand to fill in the brand name in those that carry
 * it.
 */
#pragma once

#include "zk/restext/res_text.h"

namespace commissioning::texts {

// The self-commissioning wizard and its pages; "$1" is the brand name
// unless said otherwise.
extern zkx::ResText SelfComTitle;
extern zkx::ResText SelfComIntro;
// $1 the drive's ready-state text.
extern zkx::ResText SelfComRelease;
extern zkx::ResText SelfComAssertRelease;
extern zkx::ResText SelfComErrorRelease;
extern zkx::ResText SelfComUnknownState;
extern zkx::ResText SelfComStandstill;
extern zkx::ResText SelfComStandstillOk;
extern zkx::ResText SelfComAssertStandstill;
extern zkx::ResText SelfComConfigBasic;
// $2 the Next button's text.
extern zkx::ResText SelfComStart;
extern zkx::ResText SelfComActivating;
extern zkx::ResText SelfComActive;
extern zkx::ResText SelfComPause;
extern zkx::ResText SelfComPausePmaSynRm;
extern zkx::ResText SelfComPausePmaSynRmWarning;
extern zkx::ResText SelfComPauseAccTests;
extern zkx::ResText SelfComInit;
extern zkx::ResText SelfComRead;
// Carries "$1" again; the texts between SelfComStart and this one have no placeholder and can be
// shown as they are.
extern zkx::ResText SelfComDone;
extern zkx::ResText SelfComRating;
extern zkx::ResText SelfComScore;
extern zkx::ResText SelfComSaliencyRatio;
extern zkx::ResText SelfComHarmonics;
// The ratings are six separate objects, not an array, so code that turns a number into a text has
// to map each value from 0 to 5 itself.
extern zkx::ResText SelfComRate0;
extern zkx::ResText SelfComRate1;
extern zkx::ResText SelfComRate2;
extern zkx::ResText SelfComRate3;
extern zkx::ResText SelfComRate4;
extern zkx::ResText SelfComRate5;
extern zkx::ResText SelfComSelfStartPmsm;
extern zkx::ResText SelfComSelfStartRsm;
extern zkx::ResText SelfComResults;
extern zkx::ResText SelfComFailed;
extern zkx::ResText SelfComErrorConnection;
extern zkx::ResText SelfComErrorAlreadyActive;
extern zkx::ResText SelfComErrorActivate;
extern zkx::ResText SelfComErrorStop;

// The text with "$1" replaced by the brand name.
std::wstring WithBrand(const zkx::ResText& text);

} // namespace commissioning::texts
