/*
 * Checks the three drag objects together: what they publish within the process while they live,
 * and what their payloads carry to a target. The published state is shared by the whole process,
 * so each test keeps its source objects in a scope that ends with it or sooner.
 */
#include "feature_base/data_objects/data_object_column.h"
#include "feature_base/data_objects/data_object_value.h"
#include "feature_base/data_objects/data_object_ziv_native_id.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(DataObjects, DraggingObjectsPublishWhatTheyCarryUntilTheyEnd)
{
    EXPECT_EQ(DataObjectZIVNativeID::GetDraggedId(), 0u);
    EXPECT_FALSE(DataObjectValue::HasDraggedUnit());
    EXPECT_EQ(DataObjectColumn::GetDragSource(), nullptr);
    // Only the address of this variable matters; it stands for a grid window and is never read.
    int grid = 0;
    // Longer than the 99 units a payload keeps, so the whole published text and the shortened one
    // in the object can be told apart.
    const std::wstring unit150(150, L'u');
    {
        DataObjectZIVNativeID id(0x60049);
        DataObjectValue value(unit150, 2.5);
        DataObjectColumn column(3, &grid);
        // A drop target's empty objects made during the drag change nothing.
        DataObjectZIVNativeID idTarget;
        DataObjectValue valueTarget;
        DataObjectColumn columnTarget;
        EXPECT_EQ(DataObjectZIVNativeID::GetDraggedId(), 0x60049u);
        EXPECT_TRUE(DataObjectValue::HasDraggedUnit());
        EXPECT_EQ(DataObjectValue::GetDraggedUnit(), unit150);
        // The object's own unit is cut to 99 characters, while the published one above has all
        // 150.
        EXPECT_EQ(value.GetUnit(), unit150.substr(0, 99));
        EXPECT_EQ(DataObjectColumn::GetDragSource(), &grid);
        EXPECT_TRUE(std::isnan(valueTarget.GetValue()));
        EXPECT_EQ(valueTarget.GetUnit(), L"");
    }
    // All three sources and targets have been destroyed at the brace above, so each published
    // value must be back at its idle state.
    EXPECT_EQ(DataObjectZIVNativeID::GetDraggedId(), 0u);
    EXPECT_EQ(DataObjectValue::GetDraggedUnit(), L"#noUnit#");
    EXPECT_EQ(DataObjectColumn::GetDragSource(), nullptr);
}

TEST(DataObjects, PayloadsTravelToATargetAndShortOnesAreRefused)
{
    DataObjectValue value(L"Nm", -4.25);
    DataObjectZIVNativeID id(0x2002A);
    int grid = 0;
    DataObjectColumn column(7, &grid);
    // Sources and targets stand in the same order, so one index pairs each source with its target
    // and its payload size.
    wxDataObjectSimple* const sources[] = {&value, &id, &column};
    DataObjectValue valueTarget;
    DataObjectZIVNativeID idTarget;
    DataObjectColumn columnTarget;
    wxDataObjectSimple* const targets[] = {&valueTarget, &idTarget, &columnTarget};
    const size_t sizes[] = {208, 4, 4};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sources[i]->GetDataSize(), sizes[i]);
        EXPECT_FALSE(sources[i]->GetDataHere(nullptr));
        std::vector<unsigned char> bytes(sizes[i]);
        ASSERT_TRUE(sources[i]->GetDataHere(bytes.data()));
        // One byte too few or a null buffer must be refused. The same bytes at full length are
        // then accepted, which shows that the length and the pointer alone caused the refusals.
        EXPECT_FALSE(targets[i]->SetData(sizes[i] - 1, bytes.data()));
        EXPECT_FALSE(targets[i]->SetData(sizes[i], nullptr));
        EXPECT_TRUE(targets[i]->SetData(sizes[i], bytes.data()));
    }
    EXPECT_EQ(valueTarget.GetValue(), -4.25);
    EXPECT_EQ(valueTarget.GetUnit(), L"Nm");
    EXPECT_EQ(idTarget.GetId(), 0x2002Au);
    EXPECT_EQ(columnTarget.GetColumn(), 7);
    // The target learns the column, never the source.
    EXPECT_EQ(DataObjectColumn::GetDragSource(), &grid);
}

} // namespace
