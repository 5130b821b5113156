// A libjpeg data source reading through a CImageStream, as the library's own stdio source does.
#pragma once

#include <cstdio>  // jpeglib.h needs FILE and size_t

#include <jpeglib.h>

class CImageStream;

// Attaches `stream` as the source of a freshly created `cinfo`; the stream must outlive the
// decompression.
void AttachImageStream(j_decompress_ptr cinfo, CImageStream* stream);
