/*
 * Checks the reads of a document's parameters: display units, defaults without a parameter vector,
 * the choice of data set and the access levels. The fixture installs recording application
 * services, so a test sets the session's level itself, while the document subclass supplies the
 * drive's level. Tests put properties straight into the document and read them back through its
 * values object.
 */
#include "inverter_document_test_support.h"
#include "model/document_ids.h"
#include "model/parameter_attribute_names.h"
#include "support/recording_app_services.h"

#include <gtest/gtest.h>

namespace {

using zkx::NativeID;
using zktest::RecordingDocumentShell;
using zktest::TestDocument;

namespace names = zkx::ParameterAttributeNames;

constexpr NativeID kReadParameter = 0x20005;

// A document whose drive asks for a write level of its own.
class LevelDocument : public TestDocument {
public:
    using TestDocument::TestDocument;
    // Changed by a test between checks; the override below reports it afresh on each call.
    int32_t requiredWriteLevel = zk::kAccessUser;
    int32_t GetRequiredWriteLevel() const override { return requiredWriteLevel; }
};

// A document made without a parameter vector.
class EmptyDocument : public zkx::InverterDocumentCore {
public:
    explicit EmptyDocument(zkx::DocumentShell& shell) : InverterDocumentCore(shell, nullptr, nullptr) {}
};

// Member order matters: the services exist before the installation that refers to them, the shell
// before the document, and destruction runs in reverse.
struct ParameterValuesFixture : ::testing::Test {
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    RecordingDocumentShell shell;
    LevelDocument document{shell};
};

using DocumentValues = ParameterValuesFixture;

TEST_F(DocumentValues, DisplayUnits)
{
    document.Put(0x20005, L"unit", L"Hz");
    // Two units on one parameter show that the key picks the property: Hz for the value, a
    // suppressed unit for the second value.
    document.Put(0x20005, L"unit_2", L"ipv4");
    document.Put(0x20006, L"unit", L"int");
    EXPECT_EQ(document.Values().GetDisplayUnit(0x20005, L"value"), L"Hz");
    EXPECT_EQ(document.Values().GetDisplayUnit(0x20005, L"value_2"), L"");
    EXPECT_EQ(document.Values().GetDisplayUnit(0x20006, L"value"), L"");
    // Nothing was put for 0x20007, so an absent unit reads as empty, like a suppressed one.
    EXPECT_EQ(document.Values().GetDisplayUnit(0x20007, L"value"), L"");
    EXPECT_EQ(document.Values().GetPrecision(0x20005), 0);
}

TEST_F(DocumentValues, ADocumentWithoutParametersAnswersEveryReadWithItsDefault)
{
    EmptyDocument empty(shell);
    const zkx::ParameterValues& values = empty.Values();
    EXPECT_EQ(values.GetString(kReadParameter, L"value", L"none"), L"none");
    // A default of -3 rather than 0 tells the caller's default apart from a plain zero; the other
    // typed reads use non-zero defaults likewise.
    EXPECT_EQ(values.GetLong(kReadParameter, L"value", -3), -3);
    EXPECT_EQ(values.GetULong(kReadParameter, L"value", 7u), 7u);
    EXPECT_EQ(values.GetDouble(kReadParameter, L"value", 2.5), 2.5);
    EXPECT_TRUE(values.GetBool(kReadParameter, L"value", true));
    EXPECT_EQ(values.GetValue(kReadParameter, L"value", zk::VariantValue(int32_t{4})).ToLong(0), 4);
    EXPECT_EQ(values.GetLabel(kReadParameter), L"");
    EXPECT_FALSE(values.HasParameter(kReadParameter));
    EXPECT_FALSE(values.HasParameters());
    EXPECT_FALSE(values.HasProperty(kReadParameter, L"value"));
    EXPECT_FALSE(values.IsPropertyModified(kReadParameter, L"value"));
    EXPECT_FALSE(values.HasManualOverride());
    EXPECT_FALSE(values.HasModifiedParameters());
    EXPECT_EQ(values.GetActiveDataSet(), 0);
    zk::PropertyMap target;
    // The copy reports true although there is nothing to copy from.
    EXPECT_TRUE(values.CopyPropertyToMapSameKey(target, L"value", kReadParameter));
}

TEST_F(DocumentValues, TheActiveDataSetFallsBackToTheSelection)
{
    struct Case {
        int32_t active;
        int32_t selection;
        int32_t expected;
    };
    // A positive active set wins over a different selection (2 over 1); 0 and -1 hand over to the
    // selection, of which 3 is refused.
    for (const Case c : {Case{2, 1, 2}, Case{1, 2, 1}, Case{0, 2, 2}, Case{0, 1, 1}, Case{0, 3, 0}, Case{-1, 0, 0}}) {
        document.Put(zkx::kActiveDataSetId, L"value", c.active);
        document.Put(zkx::kDataSetSelectionId, L"value", c.selection);
        EXPECT_EQ(document.Values().GetActiveDataSet(), c.expected) << c.active << " " << c.selection;
    }
}

TEST_F(DocumentValues, WritingNeedsTheParametersLevelAndTheDrives)
{
    // With the read level above the write level, one session level can permit writing and refuse
    // reading, as the second case shows.
    document.Put(kReadParameter, names::kPwlWr, 3);
    document.Put(kReadParameter, names::kPwlRd, 4);
    struct Case {
        int user;
        int32_t drive;
        bool writable;
        bool readable;
        int32_t writeLevel;
    };
    for (const Case c : {Case{zk::kAccessUser, zk::kAccessUser, false, false, zk::kAccessUser},
                         Case{zk::kAccessOem, zk::kAccessUser, true, false, zk::kAccessOem},
                         Case{zk::kAccessOem, zk::kAccessApplication, false, false, zk::kAccessApplication},
                         Case{zk::kAccessApplication, zk::kAccessApplication, true, true, zk::kAccessApplication}}) {
        ASSERT_TRUE(services.SetAccessLevel(c.user));
        document.requiredWriteLevel = c.drive;
        EXPECT_EQ(document.Values().IsWritable(kReadParameter), c.writable) << c.user << " " << c.drive;
        EXPECT_EQ(document.Values().IsReadable(kReadParameter), c.readable) << c.user;
        EXPECT_EQ(document.Values().GetWriteAccessLevel(), c.writeLevel) << c.user << " " << c.drive;
    }
    // A parameter without its own write level is written by nobody.
    EXPECT_FALSE(document.Values().IsWritable(0x20006));
    // An absent read level counts as 0, so the object is readable though nothing was put for it.
    EXPECT_TRUE(document.Values().IsReadable(0x20006));
}

} // namespace
