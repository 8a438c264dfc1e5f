/*
 * Turns a parameter file on disk into a filled parameter vector and a plan of which ids to write,
 * at which level and in which mode. LoadDownloadFile detects the kind from the file's tag, reads
 * the list with the templates of that family, records the kind in the vector and calls
 * PlanDownloadWrite; LoadFactorySettingsFile takes the Dravik kind as given and plans parameters
 * alone. Both work on one LoadedDownloadFile, whose result and error text are set at the step that
 * fails. Reading has to come before planning, and MarkLoaded after it, because it removes unread
 * ids from the finished plan.
 */
#include "app/model/download_file_rules.h"

#include "app/model/batch_plan.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "drives/solvane/document/solvane_file_kind.h"
#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "drives/solvane/document/solvane_parameter_templates.h"
#include "model/document_ids.h"
#include "model/document_texts.h"
#include "model/native_id_list.h"
#include "model/parameter_id_text.h"
#include "model/parameter_attribute_names.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/library_texts.h"
#include "zkx/container/encoded_file.h"
#include "zkx/container/encoded_file_errors.h"
#include "zkx/container/encoded_xml_file.h"

#include <algorithm>
#include <span>
#include <wx/arrstr.h>

namespace app {

namespace {

namespace names = zkx::ParameterAttributeNames;

// Stands in for a missing write level. It lies above the levels up to 5, so the comparison fails
// and the tables stay out of the plan.
constexpr int32_t kNoLevel = 255;
// Serves twice for update files: as the level when the file has none, and as the cap on the one it
// has.
constexpr int32_t kHighestLevel = 5;
constexpr int kAllObjects = 0;

// The remaining ids keep their order. Entries of removed that are not in ids have no effect.
void RemoveIds(std::vector<zkx::NativeID>& ids, std::span<const zkx::NativeID> removed)
{
    std::erase_if(ids, [&](zkx::NativeID id) { return std::find(removed.begin(), removed.end(), id) != removed.end(); });
}

} // namespace

// PlanDownloadWrite applies this to update files; the other kinds keep the plan's default mode 0,
// so a Dravik file at level 5 is still written in mode 0.
int32_t WriteModeForLevel(int32_t level)
{
    if (level <= 2)
        return 0;
    return level <= 4 ? 1 : 2;
}

// Works from its arguments alone and leaves the vector unchanged. The ids come out in the order
// they are collected: group parameters first, then tables or MMI data.
DownloadWritePlan PlanDownloadWrite(DownloadFileKind kind, const zkx::InverterParameterObjectVector& vector,
                                    int32_t currentLevel, std::wstring_view fileExtension,
                                    std::wstring_view solvaneExtension3)
{
    DownloadWritePlan plan;
    switch (kind) {
    case DownloadFileKind::kMotor:
    case DownloadFileKind::kDravik:
        plan.accessLevel_ = currentLevel;
        vector.Groups().CollectWritableIds(plan.ids_, currentLevel, zkx::kParameterGroup, kAllObjects);
        // The drive type's write level decides for both tables, whatever level they have
        // themselves. With "pwl_wr" 3 they are left out at level 2 and added at level 3.
        if (vector.GetLong(zkx::kDriveTypeId, names::kPwlWr, kNoLevel) <= currentLevel) {
            for (const zkx::NativeID id : {zkx::kLutId, zkx::kPulseMapId}) {
                // A table the file did not bring must not be planned, so each is checked on its
                // own; one may go along without the other.
                if (vector.Contains(id))
                    zkx::AddUniqueId(plan.ids_, id);
            }
        }
        break;
    case DownloadFileKind::kUpdate:
        // The file's writer may not raise a download beyond the highest level.
        plan.accessLevel_ =
            std::min(vector.GetLong(zkx::kUserAccessStampId, names::kPwlUser, kHighestLevel), kHighestLevel);
        // Uses the level just taken from the file, not currentLevel: a stamp of 3 gives 3, while
        // 7, 255 or no stamp gives 5. The level has to be set before this call and before the
        // write mode is derived from it.
        vector.Groups().CollectWritableIds(plan.ids_, plan.accessLevel_, zkx::kParameterGroup, kAllObjects);
        plan.writeMode_ = WriteModeForLevel(plan.accessLevel_);
        // A panel record has no values-only write (the link refuses it), so
        // at that mode the drive keeps its own panel records.
        if (plan.writeMode_ != 0)
            vector.Groups().CollectWritableIds(plan.ids_, plan.accessLevel_, zkx::kMmiGroup, kAllObjects);
        break;
    case DownloadFileKind::kSolvane:
        plan.accessLevel_ = currentLevel;
        plan.family_ = DeviceFamily::kSolvane;
        vector.Groups().CollectWritableIds(plan.ids_, currentLevel, zkx::kParameterGroup, kAllObjects);
        // The two variants lack different parameters, so the ids to strike follow the same
        // extension test that chose the variant when the file was read.
        if (Solvane::IsSolvaneEExtension(fileExtension, solvaneExtension3)) {
            plan.solvaneVariant_ = 1;
            RemoveIds(plan.ids_, zkx::kSolvaneVariant3UnwrittenIds);
        } else {
            RemoveIds(plan.ids_, zkx::kSolvaneVariant2UnwrittenIds);
        }
        break;
    }
    return plan;
}

namespace {

// The loaded file's vector with its templates, filled from the file's
// parameter list; false with the result and error text set when that fails.
bool ReadParameterList(const std::wstring& path, const zkx::EncodedFileHeader& header, LoadedDownloadFile& loaded)
{
    // The vector gets a plain pointer to the templates, so both must already exist. It stays valid
    // when the result is moved, since the templates themselves do not move, and the vector,
    // declared after them, is destroyed first.
    loaded.vector_->Texts().SetTemplates(loaded.templates_.get());
    // The header fixes the expected kind: a file of another kind fails in Read and ends as
    // kXmlError.
    zkx::EncodedXMLFile file(header);
    if (const zkx::EncodedFileResult result = file.Read(path); !result.Ok()) {
        loaded.result_ = DownloadFileLoad::kXmlError;
        loaded.errorText_ =
            zkx::FormatEncodedXMLFileError(path, static_cast<uint32_t>(result.code), result.detail).ToStdWstring();
        return false;
    }
    zkx::ParameterListReadStatus status;
    // True does not mean that all values were read: single failures are gathered in status and the
    // load goes on, while false ends it.
    if (!loaded.vector_->Lists().ReadParameterList(file.GetRoot(), &status)) {
        loaded.result_ = DownloadFileLoad::kParameterList;
        loaded.errorText_ = zkx::texts::application::E1401.GetText();
        return false;
    }
    loaded.unreadIds_ = std::move(status.unreadValues);
    if (!loaded.unreadIds_.empty())
        loaded.warningText_ =
            zkx::texts::document::ValuesUnread.Format2(path, zkx::JoinParameterIdTexts(loaded.unreadIds_));
    return true;
}

// The planned load, less what did not read.
void MarkLoaded(LoadedDownloadFile& loaded)
{
    // A parameter whose value did not read may still have a readable write level and so be in the
    // plan. With ids 0x20001 and 0x20002 planned and the first unread, 0x20002 is left. Before
    // planning this would remove nothing.
    RemoveIds(loaded.plan_.ids_, loaded.unreadIds_);
    loaded.result_ = DownloadFileLoad::kLoaded;
}

bool ReadDravikParameterList(const std::wstring& path, const zkx::EncodedFileHeader& header,
                             LoadedDownloadFile& loaded)
{
    // Templates and vector are created together, as ReadParameterList dereferences the vector and
    // hands the templates to it.
    loaded.templates_ = std::make_unique<dravik::DravikParameterTemplates>();
    loaded.vector_ = std::make_unique<dravik::DravikParameterObjectVector>();
    return ReadParameterList(path, header, loaded);
}

// The variant follows the extension, as when the file is opened.
bool ReadSolvaneParameterList(const std::wstring& path, std::wstring_view extension, LoadedDownloadFile& loaded)
{
    const bool eVariant = Solvane::IsSolvaneEExtension(extension, zkx::texts::brand::FileExtension3.GetText());
    auto vector = std::make_unique<Solvane::SolvaneParameterObjectVector>();
    // Set while the pointer still has the concrete type; loaded.vector_ is a pointer to the base
    // class. The templates below are chosen by the same flag, so vector and templates belong to
    // one variant.
    vector->SetVariant(eVariant ? 1 : 0);
    loaded.vector_ = std::move(vector);
    if (eVariant)
        loaded.templates_ = std::make_unique<Solvane::SolvaneEParameterTemplates>();
    else
        loaded.templates_ = std::make_unique<Solvane::SolvaneParameterTemplates>();
    return ReadParameterList(path, Solvane::MakeSolvaneFileHeader(), loaded);
}

} // namespace

LoadedDownloadFile LoadDownloadFile(const std::wstring& path, int32_t currentLevel)
{
    LoadedDownloadFile loaded;
    wxArrayString tags;
    // The position of a tag becomes the kind, so the array and DownloadFileKind must keep the same
    // order.
    for (const std::wstring_view tag : kDownloadKindTags)
        tags.Add(wxString(tag.data(), tag.size()));
    int index = -1;
    if (const zkx::EncodedFileResult result = zkx::DetectEncodedFileKind(path, tags, index); !result.Ok()) {
        loaded.result_ = DownloadFileLoad::kReadError;
        loaded.errorText_ = zkx::FormatEncodedFileError(path, result).ToStdWstring();
        return loaded;
    }
    // The file was readable but matched no tag, which is a different refusal from a read error.
    if (index < 0) {
        loaded.result_ = DownloadFileLoad::kUnknownKind;
        loaded.errorText_ = zkx::texts::application::ErrorFileType.Format1(path);
        return loaded;
    }
    loaded.kind_ = static_cast<DownloadFileKind>(index);
    const std::wstring extension = FileNameExtension(path);
    // Handled apart because the variant, and with it the templates, depends on the extension; the
    // Dravik kinds below differ in their header alone.
    if (loaded.kind_ == DownloadFileKind::kSolvane) {
        if (!ReadSolvaneParameterList(path, extension, loaded))
            return loaded;
        loaded.vector_->CreateAndSet(zkx::kDeviceCheckModeId, zkx::kValueKey, static_cast<int32_t>(loaded.kind_),
                                     zk::PropertySetMode::kCreateOrStore, nullptr);
        // Passes the same brand text that ReadSolvaneParameterList used, so the plan's variant
        // agrees with the vector's.
        loaded.plan_ = PlanDownloadWrite(loaded.kind_, *loaded.vector_, currentLevel, extension,
                                         zkx::texts::brand::FileExtension3.GetText());
        MarkLoaded(loaded);
        return loaded;
    }
    // The last branch stands for kUpdate, the one kind left here.
    const zkx::EncodedFileHeader header = loaded.kind_ == DownloadFileKind::kMotor
                                              ? dravik::MakeDravikMotorParameterFileHeader()
                                          : loaded.kind_ == DownloadFileKind::kDravik
                                              ? dravik::MakeDravikFileHeader()
                                              : dravik::MakeDravikParameterUpdateFileHeader();
    if (!ReadDravikParameterList(path, header, loaded))
        return loaded;
    loaded.vector_->CreateAndSet(zkx::kDeviceCheckModeId, zkx::kValueKey, static_cast<int32_t>(loaded.kind_),
                                 zk::PropertySetMode::kCreateOrStore, nullptr);
    // The empty argument is enough, as the extension texts are read in the Solvane case alone.
    loaded.plan_ = PlanDownloadWrite(loaded.kind_, *loaded.vector_, currentLevel, extension, {});
    MarkLoaded(loaded);
    return loaded;
}

LoadedDownloadFile LoadFactorySettingsFile(const std::wstring& path, int32_t currentLevel)
{
    LoadedDownloadFile loaded;
    if (!ReadDravikParameterList(path, dravik::MakeDravikFileHeader(), loaded))
        return loaded;
    // Collects directly instead of through PlanDownloadWrite, so the lookup table and pulse map
    // are never added. Write mode 0 and the Dravik family come from the plan's defaults.
    loaded.vector_->Groups().CollectWritableIds(loaded.plan_.ids_, currentLevel, zkx::kParameterGroup, kAllObjects);
    loaded.plan_.accessLevel_ = currentLevel;
    MarkLoaded(loaded);
    return loaded;
}

} // namespace app
