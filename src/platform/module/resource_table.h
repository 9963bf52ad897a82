#pragma once
// The table of embedded resources a module carries, as tools/embed_resources generates it.
// Plain C layout: plug-ins and the resource library export it without linking anything of ours.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TamriskResource {
  const char* name;           /* resource name as written at build time ("Patex51", "Mes") */
  const char* type;           /* "BITMAP" (a packed DIB, no file header), "TEXT", ... */
  const unsigned char* data;
  size_t size;
} TamriskResource;

typedef struct TamriskResourceTable {
  uint32_t magic;             /* TAMRISK_RESOURCE_MAGIC */
  uint32_t count;
  const TamriskResource* entries;
} TamriskResourceTable;

#define TAMRISK_RESOURCE_MAGIC 0x31535254u /* "TRS1" */
/* The export every library with resources has. */
#define TAMRISK_RESOURCE_EXPORT "TamriskResources"
typedef const TamriskResourceTable* (*TamriskResourcesFn)(void);

/* The same resources as one block of bytes without pointers, exported as the data symbol
   TamriskResourceImage, so they can be read from the library's file without loading it.
   All numbers are 32-bit little-endian; offsets count from the start of the image:
     magic TAMRISK_RESOURCE_IMAGE_MAGIC, version 1, count,
     count entries of { name offset, name length, type offset, type length,
                        data offset, data size },
     then the names and types (each followed by a NUL) and the data. */
#define TAMRISK_RESOURCE_IMAGE_EXPORT "TamriskResourceImage"
#define TAMRISK_RESOURCE_IMAGE_MAGIC 0x49535254u /* "TRSI" */
#define TAMRISK_RESOURCE_IMAGE_VERSION 1u

#ifdef __cplusplus
}
#endif
