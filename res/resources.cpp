// Anchors the embedded resources in their own library.
int snarlwiseResourcesAnchor = 0;
