/*
 * Feeds libjpeg from a CImageStream through a source manager held in the decompressor's permanent
 * pool. AttachImageStream allocates the manager and a 4 KiB buffer and installs the callbacks.
 * FillInputBuffer refills the buffer whenever the library asks, and SkipInputData skips forward
 * through as many refills as it needs.
 */
#include "splash/jpeg_source.h"

#include <jerror.h>

#include "splash/image_stream.h"

namespace {

constexpr size_t kBufferSize = 4096;

struct StreamSource {
  jpeg_source_mgr pub;
  CImageStream* stream;
  JOCTET* buffer;
  // Set by InitSource and cleared by the first refill, so that an empty file can be told from a
  // truncated one.
  boolean startOfFile;  // nothing read yet
};

StreamSource* SourceOf(j_decompress_ptr cinfo) {
  return reinterpret_cast<StreamSource*>(cinfo->src);
}

void InitSource(j_decompress_ptr cinfo) { SourceOf(cinfo)->startOfFile = TRUE; }

// Called from inside the library, whose fatal errors leave this frame by longjmp: no object with a
// destructor may live here.
boolean FillInputBuffer(j_decompress_ptr cinfo) {
  StreamSource* src = SourceOf(cinfo);
  size_t count = src->stream->Read(src->buffer, kBufferSize);
  if (count == 0) {
    // An empty file is fatal: ERREXIT does not return but goes to the decoder's error exit, while
    // a later end of data only warns.
    if (src->startOfFile) ERREXIT(cinfo, JERR_INPUT_EMPTY);
    WARNMS(cinfo, JWRN_JPEG_EOF);
    // An end-of-image marker lets the decoder finish what it has.
    src->buffer[0] = 0xFF;
    src->buffer[1] = JPEG_EOI;
    count = 2;
  }
  src->pub.next_input_byte = src->buffer;
  src->pub.bytes_in_buffer = count;
  src->startOfFile = FALSE;
  return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
  jpeg_source_mgr* src = cinfo->src;
  if (count <= 0) return;
  // Each refill gives at least one byte, and two at the end of the data, so the loop ends even
  // when the skip runs past the end of the file.
  while (count > static_cast<long>(src->bytes_in_buffer)) {
    count -= static_cast<long>(src->bytes_in_buffer);
    src->fill_input_buffer(cinfo);  // never suspends
  }
  src->next_input_byte += count;
  src->bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

}  // namespace

void AttachImageStream(j_decompress_ptr cinfo, CImageStream* stream) {
  j_common_ptr common = reinterpret_cast<j_common_ptr>(cinfo);
  auto* src = static_cast<StreamSource*>(
      cinfo->mem->alloc_small(common, JPOOL_PERMANENT, sizeof(StreamSource)));
  // Both blocks are in JPOOL_PERMANENT, so jpeg_destroy_decompress frees them, which is why
  // TermSource has nothing to do.
  src->buffer = static_cast<JOCTET*>(cinfo->mem->alloc_small(common, JPOOL_PERMANENT, kBufferSize));
  cinfo->src = &src->pub;
  src->pub.init_source = InitSource;
  src->pub.fill_input_buffer = FillInputBuffer;
  src->pub.skip_input_data = SkipInputData;
  src->pub.resync_to_restart = jpeg_resync_to_restart;
  src->pub.term_source = TermSource;
  // With no bytes buffered, the library's first read calls FillInputBuffer.
  src->pub.bytes_in_buffer = 0;
  src->pub.next_input_byte = nullptr;
  src->stream = stream;
}
