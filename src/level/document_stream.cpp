/*
 * Handles the stream's rare steps: queuing a prefix, and moving on to the text or reporting its
 * end once the current range is used up.
 */
#include "level/document_stream.h"

#include <utility>

void DocumentStream::resume(std::string prefix, size_t offset) {
    // Moved first, because the pointers set next point into prefix_.
    prefix_ = std::move(prefix);
    p_ = prefix_.data();
    end_ = p_ + prefix_.size();
    origin_ = p_;
    base_ = offset;
    resume_at_ = offset;
    in_prefix_ = true;
}

DocumentStream::Ch DocumentStream::at_end(bool take) {
    if (in_prefix_) {
        in_prefix_ = false;
        p_ = text_.data() + resume_at_;
        end_ = text_.data() + text_.size();
        origin_ = text_.data();
        base_ = 0;
        // Asks again, since the text may have nothing left at resume_at_; in_prefix_ is now false,
        // so this recurs only once.
        return take ? Take() : Peek();
    }
    ran_out_ = true;
    return '\0';
}
