/*
 * Defines the wording of the self-commissioning wizard as namespace-scope objects, each built from
 * the shared section name, a key and an English text. The header makes them visible to other code.
 * A text with "$1" needs a value put in before it is shown: WithBrand does that for the brand
 * name, while the release prompt takes the name of a drive state. The objects are set up during
 * static initialization, so initializers in other source files can't count on them being ready.
 */
#include "commissioning/model/selfcom_texts.h"

#include "zk/restext/brand_and_menu_texts.h"

namespace commissioning::texts {

namespace {
// Each text below passes this same string, so an edit here changes the section of the whole group
// at once. As an array at namespace scope it lasts for the whole program, and pointers to it stay
// valid.
constexpr wchar_t kSelfComSection[] = L"SelfComm";
} // namespace

zkx::ResText SelfComTitle(kSelfComSection, L"title", L"Self Commissioning");
// Adjacent literals are joined without a separator, so a "\n" lost in rewording would run two
// sentences together.
zkx::ResText SelfComIntro(kSelfComSection, L"intro",
                          L"The $1 Self Commissioning is a process that automatically sets the motor parameters.\n"
                          L"It will start the inverter and measure the connected motor to identify its parameters.\n\n"
                          L"This wizard will guide you through this process.");
// Here "$1" stands for a drive state, so passing this text to WithBrand would name the brand as
// the state the inverter must be in. Format it with the state's text instead.
zkx::ResText SelfComRelease(kSelfComSection, L"release",
                            L"To allow for measurement the inverter must be in state $1, \n"
                            L"thus the release input must be asserted.");
zkx::ResText SelfComAssertRelease(kSelfComSection, L"assertrelease", L"Please assert the release input!");
zkx::ResText SelfComErrorRelease(kSelfComSection, L"errorrelease", L"Please clear faults!");
zkx::ResText SelfComUnknownState(kSelfComSection, L"unknownstate", L"Self commissioning not possible for this state");
zkx::ResText SelfComStandstill(kSelfComSection, L"standstill", L"Correct measurement is possible in standstill only.");
zkx::ResText SelfComStandstillOk(kSelfComSection, L"standstillok", L"Please make sure that the motor doesn't rotate.");
zkx::ResText SelfComAssertStandstill(kSelfComSection, L"assertstandstill", L"Please switch off the inverter!");
zkx::ResText SelfComConfigBasic(kSelfComSection, L"configbasic", L"Basic Parameters:");
zkx::ResText SelfComStart(kSelfComSection, L"start",
                          L"The $1 Self Commissioning is ready to start. This will activate the inverter output!\n"
                          L"It, too, might cause the motor to turn!\n\n"
                          L"Please press button \"Next\" to start.");
zkx::ResText SelfComActivating(kSelfComSection, L"activating", L"Activating measurement ...\n\nPlease stand by.");
zkx::ResText SelfComActive(kSelfComSection, L"active", L"Measurement active ...\n\nPlease stand by.");
// The parameter name curr.limit.fix is part of the wording, so a renamed parameter has to be
// changed here by hand.
zkx::ResText SelfComPause(kSelfComSection, L"pause",
                          L"During the following commissioning step, current pulses up to curr.limit.fix will\n"
                          L"be applied to the motor, which will lead to respective torque values for a few\n"
                          L"milliseconds each.\n\n"
                          L"Please confirm, that you would like to proceed.\n");
zkx::ResText SelfComPausePmaSynRm(kSelfComSection, L"pausePMASynRM",
                                  L"The connected motor shows a high ratio of reluctance torque. We recommend\n"
                                  L"blocking the motor shaft in order to avoid parameter identification errors in\n"
                                  L"the following step.\n");
zkx::ResText SelfComPausePmaSynRmWarning(kSelfComSection, L"pausePMASynRMwarning",
                                         L"This kind of motor has a risk of beeing permanently demagnetized!\n"
                                         L"Please refer to the operating manual for further instructions on\n"
                                         L"the self commissioning process for motors of type PMaSynRM,\n"
                                         L"before you proceed!");
// The advice names mode 2 by number and meaning, so it holds only while that mode rotates the
// motor without the acceleration test.
zkx::ResText SelfComPauseAccTests(kSelfComSection, L"pauseAccTests",
                                  L"The following is a brief acceleration test with nominal torque\n"
                                  L"(or torque limit if lower), in which the nominal speed is reached.\n"
                                  L"If necessary, please secure the motor against tipping.\n"
                                  L"If not possible, please abort here and restart in mode 2\n"
                                  L"(rotating without acceleration test).\n\n"
                                  L"Afterwards, another approximately 30-second low-speed test follows.");
zkx::ResText SelfComInit(kSelfComSection, L"init", L"Initializing parameters ...\n\nPlease stand by.");
zkx::ResText SelfComRead(kSelfComSection, L"read", L"Reading parameters ...\n\nPlease stand by.");
zkx::ResText SelfComDone(kSelfComSection, L"done", L"The $1 Self Commissioning is finished sucessfully.");
zkx::ResText SelfComRating(kSelfComSection, L"rating", L"Motor rating");
zkx::ResText SelfComScore(kSelfComSection, L"score", L"Score:");
zkx::ResText SelfComSaliencyRatio(kSelfComSection, L"saliencyRatio", L"Saliency Ratio:");
zkx::ResText SelfComHarmonics(kSelfComSection, L"harmonics", L"Harmonics:");
// The digit in the key goes with the wording: 1 is the best signal quality and 5 the worst, while
// 0 stands outside that scale. Swapping two of them would show a wrong verdict without any error.
zkx::ResText SelfComRate0(kSelfComSection, L"rate0", L"(No Rating)");
zkx::ResText SelfComRate1(kSelfComSection, L"rate1", L"Very good sensorless signal quality");
zkx::ResText SelfComRate2(kSelfComSection, L"rate2", L"Average sensorless signal quality.");
// From here to the fifth rating a second line gives advice, so these three need room for two
// lines.
zkx::ResText SelfComRate3(kSelfComSection, L"rate3",
                          L"Reduced sensorless signal quality.\nTry PMSM Isotropy Mode if unsatisfactory.");
zkx::ResText SelfComRate4(kSelfComSection, L"rate4", L"Low sensorless signal quality.\nPMSM Isotropy Mode probably better.");
zkx::ResText SelfComRate5(kSelfComSection, L"rate5", L"Very low sensorless signal quality.\nPMSM Isotropy Mode recommended.");
zkx::ResText SelfComSelfStartPmsm(kSelfComSection, L"selfstartPMSM",
                                  L"A PM synchronous motor with a damper winding has been identified.\n"
                                  L"This type of motor is designed for V/f control.\n"
                                  L"PMSM-Standard or PMSM-Efficiency may still be usable,\n"
                                  L"but should be critically reviewed by the user.");
// Stricter than the PMSM text above: it rules out feedback control altogether, where the other
// leaves two modes open for the user to judge.
zkx::ResText SelfComSelfStartRsm(kSelfComSection, L"selfstartRSM",
                                 L"A synchronous reluctance motor with a damper winding has been identified.\n"
                                 L"This type of motor is designed for V/f control and is not suitable\n"
                                 L"for feedback-control methods.");
zkx::ResText SelfComResults(kSelfComSection, L"selfcomresults", L"Identified parameters");
// The key is selfcomerror although the object is called SelfComFailed, so search for a text by its
// key, not by its name.
zkx::ResText SelfComFailed(kSelfComSection, L"selfcomerror", L"Self Commissioning failed.");
// Has no "$1", so GetText alone is enough; the three errors that follow need WithBrand.
zkx::ResText SelfComErrorConnection(kSelfComSection, L"error connection", L"ERROR:\nThe connection to the device is lost!");
zkx::ResText SelfComErrorAlreadyActive(kSelfComSection, L"error already active",
                                       L"ERROR:\nThe $1 Self Commissioning is already active.");
zkx::ResText SelfComErrorActivate(kSelfComSection, L"error activate",
                                  L"ERROR:\nThe $1 Self Commissioning cannot be activated.");
zkx::ResText SelfComErrorStop(kSelfComSection, L"error stop",
                              L"ERROR:\nThe $1 Self Commissioning could not be stopped.\n"
                              L"Switch off the release input of the drive!");

// The brand is looked up on each call rather than stored, and the text itself stays unchanged for
// the next caller. With a brand name of X, SelfComErrorActivate ends in "The X Self Commissioning
// cannot be activated."
std::wstring WithBrand(const zkx::ResText& text)
{
    return text.Format1(zkx::texts::brand::Name.GetText());
}

} // namespace commissioning::texts
