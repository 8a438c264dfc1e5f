#pragma once

#include "drives/common/connect_timer.h"
#include "drives/solvane/commands/solvane_com_thread.h"
#include "drives/solvane/document/solvane_dependent_parameters.h"
#include "drives/solvane/document/solvane_document_open.h"
#include "drives/solvane/document/solvane_document_replies.h"
#include "drives/solvane/document/solvane_document_writes.h"
#include "drives/solvane/document/solvane_drive_link.h"
#include "drives/solvane/document/solvane_drive_operations.h"
#include "drives/solvane/document/solvane_family.h"
#include "drives/solvane/document/solvane_family_features.h"
#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "drives/solvane/document/solvane_variant.h"
#include "model/drive_state_display.h"
#include "model/inverter_document_core.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace Solvane {

// The document of one Solvane drive or Solvane document file, without
// windows: its communication thread, the values it asks for, the limits,
// scales and access levels that follow other parameters, the writes of
// edited parameters and the PC's control of the drive, each topic a part of
// its own. The variant is known once the templates are set; until then
// nothing variant-specific is sent. GUI thread only.
class SolvaneDocumentCore : public zkx::InverterDocumentCore {
public:
    using ThreadMaker = SolvaneDriveLink::ThreadMaker;
    static ThreadMaker DefaultThreadMaker();
    using TemplatesMaker = SolvaneVariant::TemplatesMaker;

    explicit SolvaneDocumentCore(zkx::DocumentShell& shell, ThreadMaker maker = DefaultThreadMaker());
    // The thread gets a bounded time to stop; one that does not is let go
    // with what it uses.
    ~SolvaneDocumentCore() override;

    SolvaneParameterObjectVector& GetSolvaneParameters() const { return *vector_; }
    // Which variant it is, and the catalogue each variant makes.
    SolvaneVariant& Variant() { return variant_; }
    const SolvaneVariant& Variant() const { return variant_; }

    // Its family.
    const zkx::DriveFamily& Family() const override { return SolvaneFamily::Of(variant_.IsEVariant()); }

    // What the family adds to the document: whether it is a drive's.
    SolvaneFamilyFeatures& SolvaneFeatures() { return features_; }
    // How it opens a port or file and saves its parameter file.
    SolvaneDocumentOpening& Opening() { return opening_; }
    // The replies of the document's thread.
    SolvaneDocumentReplies& Replies() { return replies_; }

    // The document's link with its family's thread.
    SolvaneDriveLink& Link() const { return *link_; }
    drives::ConnectTimer& GetConnectTimer() { return connectTimer_; }

    // The properties that follow other parameters.
    SolvaneDependentParameters& Dependents() { return dependents_; }
    // The writes of edited parameters and control values.
    SolvaneDocumentWrites& Writes() { return writes_; }
    // The drive's operations of this document.
    SolvaneDriveOperations& SolvaneDrive() { return driveOperations_; }

    // The drive state field; a state no row knows is logged once per state.
    zkx::DriveStateDisplay ShowDriveState();

protected:
    // Tests that fix the link state hand over their link.
    void UseSolvaneLink(std::unique_ptr<SolvaneDriveLink> link);

private:
    // The base's vector with its family type; owned by the base.
    SolvaneParameterObjectVector* const vector_;
    // Destroyed after the other members, once the destructor stopped its thread.
    std::unique_ptr<SolvaneDriveLink> link_;
    SolvaneVariant variant_;
    drives::ConnectTimer connectTimer_;
    std::set<uint32_t> reportedStates_;
    SolvaneDriveOperations driveOperations_{*this};
    SolvaneFamilyFeatures features_{*this};
    SolvaneDocumentOpening opening_{*this};
    SolvaneDocumentReplies replies_{*this};
    SolvaneDependentParameters dependents_{*this};
    SolvaneDocumentWrites writes_{*this};
};

// The fixed records of a drive that has none of the other family's
// descriptions.
inline constexpr size_t kSolvaneIdentificationRecordBytes = 128;
inline constexpr size_t kSolvaneNameRecordBytes = 36;
std::array<uint8_t, kSolvaneIdentificationRecordBytes> GetSolvaneIdentificationRecord();
std::array<uint8_t, kSolvaneNameRecordBytes> GetSolvaneNameRecord();

// The drive's integer for a setpoint in the speed values' unit divided by
// the scale, halves rounded upward and held within 32 bits; false for a
// quotient that is no finite number.
bool SolvaneSetpointToSpeed(double setpoint, double scale, int32_t& speed);

// The background of the drive-state field for states 0 to 8.
std::optional<zk::Colour> SolvaneDriveStateColour(uint32_t state);

// The field for a drive state: the state text on the state's colour while
// connected, on white without a colour while not; a state above 8 clears
// the text on white.
zkx::DriveStateDisplay ComputeSolvaneDriveStateDisplay(uint32_t state, bool connected,
                                                       const std::function<std::wstring(uint32_t)>& stateText);

} // namespace Solvane
