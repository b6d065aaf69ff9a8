// The frame queue between the drawing thread and the encoding thread.

#include "FrameQueue.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(FrameQueue, GrantsOneRequestAtATimeWhileThereIsRoom)
{
    FrameQueue<int> q(2);
    EXPECT_TRUE(q.claimRequest());
    EXPECT_FALSE(q.claimRequest()); // one outstanding
    // The push answers the outstanding request, which is what lets the next claim be granted.
    EXPECT_TRUE(q.push(1));
    EXPECT_TRUE(q.claimRequest());
    EXPECT_TRUE(q.push(2));
    EXPECT_FALSE(q.claimRequest()); // full
    EXPECT_EQ(q.pop(), 1);
    EXPECT_TRUE(q.claimRequest());
    q.close();
    EXPECT_FALSE(q.claimRequest());
    EXPECT_FALSE(q.push(3));       // closed: dropped
    EXPECT_EQ(q.pop(), 2);         // what was queued still comes out
    EXPECT_EQ(q.pop(), std::nullopt);

    FrameQueue<int> dropped(3);
    dropped.push(1);
    // With true, closing also throws away what is still queued.
    dropped.close(true);
    EXPECT_EQ(dropped.pop(), std::nullopt);

    FrameQueue<int> spares(1); // keeps capacity + 1 spares
    for (int i = 0; i < 5; ++i)
        spares.giveBack(i);
    EXPECT_TRUE(spares.takeSpare());
    EXPECT_TRUE(spares.takeSpare());
    EXPECT_FALSE(spares.takeSpare());
}

TEST(FrameQueue, HandsItemsAcrossThreadsInOrder)
{
    FrameQueue<int> q(3);
    std::vector<int> got;
    std::thread consumer([&] {
        // The loop tests the optional and not the number, so item 0 does not end it. pop() has to
        // wait while the queue is empty, or the consumer would stop before all 2000 items came.
        while (std::optional<int> v = q.pop())
            got.push_back(*v);
    });
    int next = 0;
    while (next < 2000) {
        if (q.claimRequest())
            q.push(next++);
        else
            std::this_thread::yield();
        EXPECT_LE(q.size(), q.capacity());
    }
    // Closing makes pop() return nothing once the queue is drained; without it join() would wait
    // forever.
    q.close();
    consumer.join();
    ASSERT_EQ(got.size(), 2000u);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(got[size_t(i)], i);
}
