// The copies of the program count one another: each holds the lowest free
// slot while it lives, and a slot given up is taken again by the next copy
// (the copies are Copy_Slot objects here; the system tells them apart as it
// tells processes apart).
#include "app/platform/copy_slot.h"
#include "app/platform/durable_file.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(CopySlot, TheLowestFreeSlotAndNoneWhenAllAreTaken) {
  Scratch_Folder scratch;
  // A folder not made yet, as the data folder before the first lesson.
  const std::string folder = path_in(path_in(scratch.path, "dados"), "tolvane");
  Copy_Slot first, second, third;
  EXPECT_EQ(first.take(folder), 0);
  EXPECT_EQ(second.take(folder), 1);
  EXPECT_EQ(third.take(folder), 2);
  EXPECT_EQ(second.number(), 1);

  second.release();
  EXPECT_EQ(second.number(), -1);
  Copy_Slot fourth;
  EXPECT_EQ(fourth.take(folder), 1) << "the slot given up";
  {
    Copy_Slot fifth;
    EXPECT_EQ(fifth.take(folder), 3);
  }
  Copy_Slot sixth;
  EXPECT_EQ(sixth.take(folder), 3) << "a copy that ended gave its slot up";

  std::vector<std::unique_ptr<Copy_Slot>> rest;
  for (int n = 4; n < Copy_Slot::MOST; n++) {
    rest.push_back(std::make_unique<Copy_Slot>());
    EXPECT_EQ(rest.back()->take(folder), n);
  }
  Copy_Slot one_too_many;
  EXPECT_EQ(one_too_many.take(folder), -1);
  EXPECT_EQ(one_too_many.number(), -1);
  // Taken again, a slot releases the one held before.
  EXPECT_EQ(first.take(folder), 0);
}

#ifndef _WIN32
TEST(CopySlot, NoneWithoutAFolder) {
  Copy_Slot slot;
  EXPECT_EQ(slot.take(""), -1);
  Scratch_Folder scratch;
  write_bytes(scratch / "arquivo", "x");
  EXPECT_EQ(slot.take(scratch / "arquivo/tolvane"), -1) << "a file where the folder should be";
}
#endif
