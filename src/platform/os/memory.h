#pragma once

#include <cstddef>

namespace os
{

// A large query spreads its objects over a heap of hundreds of megabytes, where finding each page costs more than
// what is done with it. Where the system gives large pages only to the programs that ask (transparent huge pages in
// "madvise" mode), this asks them for the heap: what the heap gains from now on, in steps of 64 MB, is backed by
// pages of 2 MB as it is first touched. Cheap when the heap has not grown, so it can follow any work that may have
// grown it; pages already touched keep their size.
void offerLargePages();
// The same for a block of many megabytes that is about to be filled, a text read whole or a buffer that grew: what
// of it is still untouched is backed by pages of 2 MB as it is first touched.
void offerLargePages(void* block, std::size_t size);

}  // namespace os
