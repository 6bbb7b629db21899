#pragma once

namespace os
{

// A large query spreads its objects over a heap of hundreds of megabytes, where finding each page costs more than
// what is done with it. Where the system gives large pages only to the programs that ask (transparent huge pages in
// "madvise" mode), this asks them for the heap: what the heap gains from now on, in steps of 64 MB, is backed by
// pages of 2 MB as it is first touched. Cheap when the heap has not grown, so it can follow any work that may have
// grown it; pages already touched keep their size.
void offerLargePages();

}  // namespace os
