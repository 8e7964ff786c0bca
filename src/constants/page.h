#pragma once

// The mode of a catalog controller: which of its pages the user is working on.
enum class Page { list, create, edit };
