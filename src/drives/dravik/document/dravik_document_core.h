#pragma once

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_scope_blocks.h"
#include "drives/dravik/document/dravik_connect_sequence.h"
#include "drives/dravik/document/dravik_dependent_parameters.h"
#include "drives/dravik/document/dravik_document_opening.h"
#include "drives/dravik/document/dravik_document_processor.h"
#include "drives/dravik/document/dravik_drive_link.h"
#include "drives/dravik/document/dravik_drive_operations.h"
#include "drives/dravik/document/dravik_family_features.h"
#include "drives/dravik/document/dravik_formulas.h"
#include "drives/dravik/document/dravik_mmi_reads.h"
#include "drives/dravik/document/dravik_reply_handling.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/link/dravik_value_codecs.h"
#include "drives/dravik/link/ziv_device_kind.h"
#include "drives/dravik/link/ziv_records.h"
#include "drives/dravik/link/ziv_services.h"
#include "drives/dravik/link/ziv_value_buffer.h"
#include "model/inverter_document_core.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {

// The document of one Dravik drive or Dravik document file, without
// windows. What it does is held by parts of its own that it owns: its
// opening and saving, the connect, the operating-panel reads, the replies of
// its thread, the rules of dependent parameters, the formulas, the drive's
// operations and the family's features. GUI thread only.
class DravikDocumentCore : public zkx::InverterDocumentCore {
public:
    // With the family's templates, whose messages go to the shell's parent.
    explicit DravikDocumentCore(zkx::DocumentShell& shell);
    // With the templates given (none: objects start empty), for tools and tests.
    DravikDocumentCore(zkx::DocumentShell& shell, std::unique_ptr<zkx::InverterParameterTemplates> templates);
    ~DravikDocumentCore() override;

    DravikParameterObjectVector& GetDravikParameters() const { return *vector_; }

    // Opening a port, a parameter file or the simulator's, and saving.
    DravikDocumentOpening& Opening() { return opening_; }
    const DravikDocumentOpening& Opening() const { return opening_; }
    // The connect and what it learnt about the drive.
    DravikConnectSequence& ConnectSequence() { return connectSequence_; }
    // The chain of operating-panel reads.
    DravikMmiReads& MmiReads() { return mmiReads_; }
    // The thread's value and write replies and the failed reads.
    DravikReplyHandling& Replies() { return replies_; }
    // The rules that keep scaling and limits consistent with their values.
    DravikDependentParameters& Dependents() { return dependents_; }

    // The family's answers to the document hooks.
    const zkx::DriveFamily& Family() const override;
    // What the family adds to the document: its feature bits, file headers
    // and the level its saves require.
    DravikFamilyFeatures& DravikFeatures() { return features_; }
    const DravikFamilyFeatures& DravikFeatures() const { return features_; }

    // Formulas of the PC-side objects and the splines they use.
    DravikFormulas& Formulas() { return formulas_; }

    // The document's link with its family's thread.
    DravikDriveLink& Link() const { return *link_; }

    // The drive's operations of this document.
    DravikDriveOperations& DravikDrive() { return driveOperations_; }

    // Writes. Each write queued takes the next token; a pending write is
    // registered under it only when a handler was given and the command was
    // queued. Virtual for the tools' documents that write nowhere.
    virtual zkx::ParameterError WriteParameterValue(zkx::NativeID id, std::wstring_view key,
                                                    zkx::ListenerHandle handler, int32_t eventId);

protected:
    // Tools and tests that make the thread another way hand over their link.
    void UseDravikLink(std::unique_ptr<DravikDriveLink> link);

private:
    // The base's vector with its family type; owned by the base.
    DravikParameterObjectVector* const vector_;
    // Destroyed after the other members, once the destructor stopped its thread.
    std::unique_ptr<DravikDriveLink> link_;
    DravikFormulas formulas_{*this};
    DravikDriveOperations driveOperations_{*this};
    DravikFamilyFeatures features_{*this};
    DravikConnectSequence connectSequence_{*this};
    DravikMmiReads mmiReads_{*this};
    DravikReplyHandling replies_{*this};
    DravikDependentParameters dependents_{*this};
    // Destroyed first, after the destructor stopped the thread that reads
    // the simulator.
    DravikDocumentOpening opening_{*this};
};

// The setpoint in percent of the upper limit, within -100 to 100; 0 for a
// limit of 0.
double ControlSetpointPercent(double value, double limitHi);

} // namespace dravik
