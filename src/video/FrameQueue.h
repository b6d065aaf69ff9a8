#pragma once
// A small bounded queue between the thread that draws frames and the thread that encodes them.
// The drawing side never waits: it asks for a frame only after claiming a request, which the
// queue grants while it is open, has room and no other request is outstanding. The encoding
// side waits in pop() until a frame arrives or the queue closes. Used items can be handed back
// and taken again as spares, so their buffers are reused instead of allocated per frame.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

template <typename T>
class FrameQueue {
public:
    explicit FrameQueue(size_t capacity) : m_capacity(capacity) {}

    size_t capacity() const { return m_capacity; }

    size_t size() const
    {
        std::lock_guard lock(m_mutex);
        return m_items.size();
    }

    bool closed() const
    {
        std::lock_guard lock(m_mutex);
        return m_closed;
    }

    // True when the caller may ask for one item: the queue is open, no request is outstanding
    // and an item would fit. The request stays outstanding until push() or close().
    bool claimRequest()
    {
        std::lock_guard lock(m_mutex);
        if (m_closed || m_requested || m_items.size() >= m_capacity)
            return false;
        m_requested = true;
        return true;
    }

    // Adds the requested item and ends the outstanding request; false when the queue is closed
    // (the item is dropped then).
    bool push(T item)
    {
        {
            std::lock_guard lock(m_mutex);
            m_requested = false;
            if (m_closed)
                return false;
            m_items.push_back(std::move(item));
        }
        m_changed.notify_all();
        return true;
    }

    // The oldest item, waiting for one; empty once the queue is closed and drained.
    std::optional<T> pop()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_closed || !m_items.empty(); });
        if (m_items.empty())
            return std::nullopt;
        T item = std::move(m_items.front());
        m_items.pop_front();
        return item;
    }

    // No more items are taken; pop() still hands out the queued ones. With `drop`, the queued
    // items are discarded too.
    void close(bool drop = false)
    {
        {
            std::lock_guard lock(m_mutex);
            m_closed = true;
            m_requested = false;
            if (drop)
                m_items.clear();
        }
        m_changed.notify_all();
    }

    // A used item for reuse; at most capacity + 1 are kept.
    void giveBack(T item)
    {
        std::lock_guard lock(m_mutex);
        if (m_spares.size() <= m_capacity)
            m_spares.push_back(std::move(item));
    }

    std::optional<T> takeSpare()
    {
        std::lock_guard lock(m_mutex);
        if (m_spares.empty())
            return std::nullopt;
        T item = std::move(m_spares.back());
        m_spares.pop_back();
        return item;
    }

private:
    const size_t m_capacity;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<T> m_items;
    std::vector<T> m_spares;
    bool m_closed = false;
    bool m_requested = false;
};
